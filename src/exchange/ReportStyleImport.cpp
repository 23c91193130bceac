#include "exchange/ReportStyleImport.h"

#include "common/ParamString.h"
#include "dialogs/ObjectPickers.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportStep.h"
#include "exchange/LibraryCopyQueues.h"
#include "exchange/RelationRestore.h"
#include "store/Database.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"

#include <array>
#include <optional>

namespace korva {

namespace {

// What the import takes from the source: the style and the area of each of its slots.
struct SourceStyle {
    ReportStyle style;
    std::array<std::optional<ReportArea>, reportStyleSlots> areas;
};

bool readStyle(int32_t& styleId, SourceStyle& source)
{
    if (styleId == -1)
        styleId = suPickReportStyle(-1, QString(), QString());
    const int32_t index = styleId > 0 ? repStyleIndex(styleId, true) : -1;
    if (index < 0)
        return false;
    source.style = gDatabase.reportStyles[size_t(index)];
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        const int32_t area = repAreaIndex(source.style.AreaIds[size_t(slot)]);
        if (area < 0)
            continue;
        source.areas[size_t(slot)] = gDatabase.reportAreas[size_t(area)];
        ieQueueAreaPictures(gDatabase.reportAreas[size_t(area)]);
    }
    return true;
}

// The index of the style here that the import is the same as: the same id and the same area in
// every slot; -1 when there is none.
int32_t sameStyleIndex(const ReportStyle& imported)
{
    const int32_t index = repStyleIndex(imported.Id, true);
    if (index < 0 || gDatabase.reportStyles[size_t(index)].AreaIds != imported.AreaIds)
        return -1;
    return index;
}

void writeOver(int32_t styleIndex, const SourceStyle& source)
{
    const ReportStyle& here = gDatabase.reportStyles[size_t(styleIndex)];
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        const int32_t area = repAreaIndex(here.AreaIds[size_t(slot)]);
        if (area >= 0 && source.areas[size_t(slot)])
            gDatabase.reportAreas[size_t(area)] = *source.areas[size_t(slot)];
    }
    gDatabase.reportStyles[size_t(styleIndex)] = source.style;
}

// A new style with six new areas holding the import, bound to the form. A slot the source left
// empty keeps its new default area.
void addAsNew(const SourceStyle& source, int32_t formId)
{
    repCreateReportStyle(formId, QString());
    ReportStyle& style = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
    const int32_t styleId = style.Id;
    const auto areaIds = style.AreaIds;
    style = source.style;
    style.Id = styleId;
    style.AreaIds = areaIds;
    ParSet(style.Options, QStringLiteral("formid"), QString::number(formId));
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        if (!source.areas[size_t(slot)])
            continue;
        ReportArea& area = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - reportStyleSlots + slot)];
        const int32_t areaId = area.Id;
        area = *source.areas[size_t(slot)];
        area.Id = areaId;
        area.FormId = formId;
        for (int32_t e = 0; e < repElementsInUse(area); ++e)
            ieMapFormParam(area.Elements[size_t(e)].Props, QStringLiteral("ts_form_id"));
    }
}

} // namespace

bool ieImportReportStyle(const QString& path, int32_t& styleId, int16_t keepRecordType, int16_t noQuestions)
{
    ImportStep step;
    if (!step.begun())
        return false;
    SourceStyle source;
    if (!ieReadFromSource(path, [&] { return readStyle(styleId, source); }))
        return false;
    int32_t formId = 0;
    if (keepRecordType == 0) {
        const auto& recordArea = source.areas[0];
        formId = ieMappedFormId(recordArea ? recordArea->FormId : 0, 1830);
        if (formId == -1)
            return false;
    }
    const int32_t same = sameStyleIndex(source.style);
    int16_t answer = clashAddAsNew;
    if (same >= 0 && noQuestions == 0)
        answer = ieAskImportClash(1844, gDatabase.reportStyles[size_t(same)].Name, source.style.Name);
    // A cancelled question adds the style as a new one too.
    if (answer == clashWriteOver)
        writeOver(same, source);
    else
        addAsNew(source, formId);
    ieAddQueuedPictures();
    return ieCommitImportStep(step);
}

} // namespace korva
