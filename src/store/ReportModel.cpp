/*
 * Sets up report areas and styles and looks them up in the open database. The repInit functions
 * fill an entry the caller provides and draw its id from the database's counters, but do not touch
 * the counts of entries in use. The lookups scan only entries in use, with the stored count held
 * between 0 and the list's real size. The element searches share repElementsInUse for that bound.
 */
#include "store/ReportModel.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/PrinterLink.h"

#include <algorithm>

namespace korva {

namespace {

int32_t firstFormId() { return gDatabase.head.FormCount > 0 ? formAt(0).Id : 0; }

bool isReportValueElement(const ReportElement& element)
{
    return element.Kind == RepFieldValue || element.Kind == RepFormula || element.Kind == RepSpecialValue;
}

} // namespace

void repInitArea(ReportArea& area)
{
    area.FormId = firstFormId();
    area.Height = 1000;
    area.ElementCount = 0;
    // The list only grows here: an area that already has ten elements keeps all ten as spare
    // entries beyond the count of 0.
    if (area.Elements.size() < 6)
        area.Elements.resize(6);
    area.NextElementId = 1;
    area.Name = QStringLiteral("Simple Area");
    area.Options.clear();
    area.Id = gDatabase.nextReportAreaId++;
}

void repInitReportStyle(ReportStyle& style)
{
    style.AreaIds.fill(-1);
    style.Id = gDatabase.nextReportStyleId++;
    style.Name = txGetText(12, 4);
    style.Options.clear();
    printerLink().storePrinterSettings(style.Options);
    for (int margin = 0; margin <= 4; ++margin)
        ParSet(style.Options, QStringLiteral("margin") + QString::number(margin), QStringLiteral("1000"));
    ParSet(style.Options, QStringLiteral("formid"), QString::number(firstFormId()));
    ParSet(style.Options, QStringLiteral("width"), QStringLiteral("10000"));
}

void repResetReportModel()
{
    gDatabase.reportAreaCount = 0;
    // Must be set before repInitArea draws from it, so that the scratch area takes id 1.
    gDatabase.nextReportAreaId = 1;
    gDatabase.reportAreas.assign(3, ReportArea{});
    repInitArea(gDatabase.reportAreas[0]);
    gDatabase.reportStyleCount = 0;
    gDatabase.nextReportStyleId = 1;
    gDatabase.reportStyles.assign(3, ReportStyle{});
    repInitReportStyle(gDatabase.reportStyles[0]);
}

int32_t repStyleIndex(int32_t styleId, bool missMinusOne)
{
    // A negative count is raised to 0 before the cast; -1 cast to size_t would be huge, and the
    // whole list would be scanned, scratch entries included.
    const auto count
        = std::min<size_t>(size_t(std::max(gDatabase.reportStyleCount, 0)), gDatabase.reportStyles.size());
    for (size_t i = 0; i < count; ++i)
        if (gDatabase.reportStyles[i].Id == styleId)
            return int32_t(i);
    // The 0 looks the same as a match at index 0, and after repResetReportModel it points at a
    // scratch style.
    return missMinusOne ? -1 : 0;
}

int32_t repAreaIndex(int32_t areaId)
{
    const auto count
        = std::min<size_t>(size_t(std::max(gDatabase.reportAreaCount, 0)), gDatabase.reportAreas.size());
    for (size_t i = 0; i < count; ++i)
        if (gDatabase.reportAreas[i].Id == areaId)
            return int32_t(i);
    return -1;
}

int32_t repElementsInUse(const ReportArea& area)
{
    // A count of 5 over 3 entries gives 3, and a count of -2 gives 0.
    return int32_t(std::min<size_t>(size_t(std::max<int16_t>(area.ElementCount, 0)), area.Elements.size()));
}

int32_t repElementIndex(const ReportArea& area, int32_t elementId)
{
    for (int32_t i = 0; i < repElementsInUse(area); ++i)
        if (area.Elements[size_t(i)].Id == elementId)
            return i;
    return -1;
}

int32_t repFindElementByPar(const ReportArea& area, const QString& key, const QString& value)
{
    for (int32_t i = 0; i < repElementsInUse(area); ++i)
        if (ParGet(area.Elements[size_t(i)].Props, key) == value)
            return i;
    return -1;
}

int32_t repCountValueElements(const ReportArea& area)
{
    const auto first = area.Elements.begin();
    return int32_t(std::count_if(first, first + repElementsInUse(area), isReportValueElement));
}

int32_t repNextValueElement(const ReportArea& area, int32_t start)
{
    // Passing the last result plus 1 steps through all value elements; a negative start counts as
    // 0.
    for (int32_t i = std::max(start, 0); i < repElementsInUse(area); ++i)
        if (isReportValueElement(area.Elements[size_t(i)]))
            return i;
    return -1;
}

} // namespace korva
