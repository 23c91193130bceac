#include "store/ReportModel.h"

#include "common/ParamString.h"
#include "store/PrinterLink.h"
#include "base/LanguageTexts.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <algorithm>

namespace korva {

namespace {

int32_t firstFormId() { return gFormCount > 0 ? formAt(0).Id : 0; }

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
    if (area.Elements.size() < 6)
        area.Elements.resize(6);
    area.NextElementId = 1;
    area.Name = QStringLiteral("Simple Area");
    area.Options.clear();
    area.Id = gNextReportAreaId++;
}

void repInitReportStyle(ReportStyle& style)
{
    style.AreaIds.fill(-1);
    style.Id = gNextReportStyleId++;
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
    gReportAreaCount = 0;
    gNextReportAreaId = 1;
    gReportAreas.assign(3, ReportArea{});
    repInitArea(gReportAreas[0]);
    gReportStyleCount = 0;
    gNextReportStyleId = 1;
    gReportStyles.assign(3, ReportStyle{});
    repInitReportStyle(gReportStyles[0]);
}

int32_t repStyleIndex(int32_t styleId, bool missMinusOne)
{
    const auto count = std::min<size_t>(size_t(std::max(gReportStyleCount, 0)), gReportStyles.size());
    for (size_t i = 0; i < count; ++i)
        if (gReportStyles[i].Id == styleId)
            return int32_t(i);
    return missMinusOne ? -1 : 0;
}

int32_t repAreaIndex(int32_t areaId)
{
    const auto count = std::min<size_t>(size_t(std::max(gReportAreaCount, 0)), gReportAreas.size());
    for (size_t i = 0; i < count; ++i)
        if (gReportAreas[i].Id == areaId)
            return int32_t(i);
    return -1;
}

int32_t repElementsInUse(const ReportArea& area)
{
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
    for (int32_t i = std::max(start, 0); i < repElementsInUse(area); ++i)
        if (isReportValueElement(area.Elements[size_t(i)]))
            return i;
    return -1;
}

} // namespace korva
