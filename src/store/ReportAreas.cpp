#include "store/ReportAreas.h"

#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"

#include <algorithm>

namespace korva {

namespace {

// Appends a default entry to one of the two lists: room for count + 4 entries, the entry at count
// initialised, the count raised.
template <typename Entry, typename Init>
Entry& appendModelEntry(std::vector<Entry>& list, int32_t& count, Init init)
{
    list.resize(size_t(std::max(count, 0)) + 4);
    Entry& entry = list[size_t(std::max(count, 0))];
    entry = Entry {};
    init(entry);
    count = std::max(count, 0) + 1;
    return entry;
}

// Removes the entry in use at the index: the later entries move down one place; the list keeps
// its size (the freed entry at the end carries no meaning).
template <typename Entry> void removeModelEntry(std::vector<Entry>& list, int32_t& count, int32_t index)
{
    const int32_t inUse = std::min<int32_t>(count, int32_t(list.size()));
    if (index < 0 || index >= inUse)
        return;
    std::move(list.begin() + index + 1, list.begin() + inUse, list.begin() + index);
    list[size_t(inUse - 1)] = Entry {};
    count = inUse - 1;
}

} // namespace

void repAppendReportStyle()
{
    appendModelEntry(gDatabase.reportStyles, gDatabase.reportStyleCount, repInitReportStyle);
}

void repAppendArea()
{
    appendModelEntry(gDatabase.reportAreas, gDatabase.reportAreaCount, repInitArea);
}

void repCreateReportStyle(int32_t formId, const QString& name)
{
    repAppendReportStyle();
    const int32_t styleIndex = gDatabase.reportStyleCount - 1;
    ParSet(gDatabase.reportStyles[size_t(styleIndex)].Options, QStringLiteral("formid"),
        QString::number(formId));
    gDatabase.reportStyles[size_t(styleIndex)].Name = name;
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        repAppendArea();
        ReportArea& area = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 1)];
        if (slot == 0)
            ParSet(area.Options, QStringLiteral("onlyform"), QStringLiteral("1"));
        area.FormId = formId;
        gDatabase.reportStyles[size_t(styleIndex)].AreaIds[size_t(slot)] = area.Id;
    }
}

void repDeleteReportStyle(int32_t styleIndex)
{
    if (styleIndex < 0
        || styleIndex
            >= std::min<int32_t>(gDatabase.reportStyleCount, int32_t(gDatabase.reportStyles.size())))
        return;
    for (const int32_t areaId : gDatabase.reportStyles[size_t(styleIndex)].AreaIds)
        if (areaId != -1)
            repDeleteArea(areaId);
    removeModelEntry(gDatabase.reportStyles, gDatabase.reportStyleCount, styleIndex);
}

void repDeleteArea(int32_t areaId)
{
    removeModelEntry(gDatabase.reportAreas, gDatabase.reportAreaCount, repAreaIndex(areaId));
}

void repRemoveOrphanAreas()
{
    // By index, from the last: an area whose id repeats an earlier one is still removed itself.
    for (int32_t index
         = std::min<int32_t>(gDatabase.reportAreaCount, int32_t(gDatabase.reportAreas.size())) - 1;
         index >= 0; --index) {
        const int32_t formId = gDatabase.reportAreas[size_t(index)].FormId;
        if (formId != -1 && !neFormExists(formId))
            removeModelEntry(gDatabase.reportAreas, gDatabase.reportAreaCount, index);
    }
}

} // namespace korva
