/*
 * Keeps the global lists of report areas and styles, and copies form elements into an area. The
 * areas in use are the first gReportAreaCount entries of gReportAreas, which may hold spare
 * entries after them, so the count and not the vector's size tells where the next one goes. Styles
 * refer to their areas by id, which stays good when a deletion shifts the indexes.
 */
#include "report/ReportAreas.h"

#include "common/ParamString.h"
#include "report/ReportModel.h"
#include "store/FormDef.h"

#include <algorithm>

namespace korva {

namespace {

// Grows the list when the index lies past its end. The reference holds until gReportAreas next
// grows or loses an entry.
ReportArea& areaSlot(int32_t index)
{
    if (gReportAreas.size() <= size_t(index))
        gReportAreas.resize(size_t(index) + 1);
    return gReportAreas[size_t(index)];
}

} // namespace

void repAppendArea()
{
    ReportArea& area = areaSlot(gReportAreaCount);
    area = ReportArea{};
    repInitArea(area);
    ++gReportAreaCount;
}

void repCreateReportStyle(int32_t formId, const QString& name)
{
    if (gReportStyles.size() <= size_t(gReportStyleCount))
        gReportStyles.resize(size_t(gReportStyleCount) + 1);
    ReportStyle& style = gReportStyles[size_t(gReportStyleCount)];
    style = ReportStyle{};
    repInitReportStyle(style);
    style.Name = name;
    ParSet(style.Options, QStringLiteral("formid"), QString::number(formId));
    // Appending areas resizes gReportAreas and leaves gReportStyles alone, so the style reference
    // stays usable through the loop.
    for (int32_t& slot : style.AreaIds) {
        repAppendArea();
        ReportArea& area = gReportAreas[size_t(gReportAreaCount - 1)];
        area.FormId = formId;
        slot = area.Id;
    }
    ++gReportStyleCount;
}

int32_t repAreaIndex(int32_t areaId)
{
    for (int32_t i = 0; i < gReportAreaCount && size_t(i) < gReportAreas.size(); ++i)
        if (gReportAreas[size_t(i)].Id == areaId)
            return i;
    return -1;
}

void repDeleteArea(int32_t areaId)
{
    const int32_t index = repAreaIndex(areaId);
    if (index < 0)
        return;
    gReportAreas.erase(gReportAreas.begin() + index);
    --gReportAreaCount;
}

void repFillAreaFromForm(int32_t formIndex, ReportArea& area, int32_t sheet)
{
    const FormDef& form = formAt(formIndex);
    area.FormId = form.Id;
    area.Height = form.Height;
    // The old elements go, but NextElementId runs on, so a refill gives its elements new ids.
    area.Elements.clear();
    area.ElementCount = 0;
    // Sheets in their order; elements of a sheet the form does not list stand with the first.
    auto sheetPosition = [&](int32_t sheetId) {
        for (int16_t s = 0; s < form.SheetCount && size_t(s) < form.Sheets.size(); ++s)
            if (form.Sheets[size_t(s)].Id == sheetId)
                return int32_t(s);
        return int32_t(0);
    };
    // A form without sheets still gets one pass, in which sheetPosition puts all its elements at
    // 0.
    const int32_t sheets = std::max<int32_t>(1, form.SheetCount);
    for (int32_t position = 0; position < sheets; ++position) {
        for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
            const ElementDef& element = form.Elements[size_t(e)];
            if (sheetPosition(element.SheetId) != position)
                continue;
            if (sheet >= 0 && element.SheetId != sheet)
                continue;
            if (area.ElementCount >= reportElementLimit)
                return;
            ReportElement copy;
            copy.Id = area.NextElementId++;
            copy.Kind = element.Kind;
            copy.Left = element.Left;
            // Stacked at a form height of 3000, an element at 200 on the third sheet lands at
            // 6200.
            copy.Top = element.Top + (sheet == -2 ? position * form.Height : 0);
            copy.Width = element.Width;
            copy.Height = element.Height;
            copy.Props = element.Params;
            ParSet(copy.Props, QStringLiteral("fieldid"), QString::number(element.Id));
            area.Elements.push_back(copy);
            ++area.ElementCount;
        }
    }
    if (sheet == -2)
        area.Height = form.Height * sheets;
}

} // namespace korva
