/*
 * Creates and removes elements in an area's vector, which may be longer than the number in use:
 * entries beyond the count are spare. repAddElement only fills an entry, repAppendElement fills
 * the first spare one and raises the count, and repDeleteElement closes the gap and lowers it.
 */
#include "report/ReportElements.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "formula/FormulaCompiler.h"
#include "store/FormulaValues.h"
#include "store/ReportModel.h"

#include <algorithm>

namespace korva {

namespace {

// The stored formula value of the formula "0", which every new element holds.
QString zeroFormulaValue()
{
    CompiledFormula formula;
    mathCheckFormula(QStringLiteral("0"), formula);
    return neMakeFormulaValue(QStringLiteral("0"), formula);
}

} // namespace

bool repAddElement(ReportArea& area, int32_t index)
{
    if (index < 0 || index >= reportElementLimit)
        return false;
    // Growth leaves spare room: index 26 in a vector of 26 gives 52 entries. Resizing can
    // invalidate references to elements held by the caller.
    if (area.Elements.size() <= size_t(index))
        area.Elements.resize(size_t(index) + 26);
    ReportElement& element = area.Elements[size_t(index)];
    element.Height = 400;
    element.Width = 1000;
    element.Left = 100;
    element.Top = 100;
    // Ids only count up here, and deleting leaves the counter alone, so a removed element's id is
    // not given out again.
    element.Id = area.NextElementId;
    element.Kind = RepStaticText;
    // The entry may already have been in use; its old keys would otherwise remain.
    element.Props.clear();
    ParSet(element.Props, QStringLiteral("bkcol"), QStringLiteral("-2147483633"));
    ParSet(element.Props, QStringLiteral("col"), QStringLiteral("0"));
    ParSet(element.Props, QStringLiteral("bordercol"), QStringLiteral("0"));
    ParSet(element.Props, QStringLiteral("linew"), QStringLiteral("0"));
    ParSet(element.Props, QStringLiteral("text"), QStringLiteral("Hello"));
    ParSet(element.Props, QStringLiteral("font"), gProgram.areaFont);
    ParSet(element.Props, QStringLiteral("linespace"), QStringLiteral("1"));
    ParSet(element.Props, QStringLiteral("picscx"), QStringLiteral("100"));
    ParSet(element.Props, QStringLiteral("picscy"), QStringLiteral("100"));
    element.Extra = zeroFormulaValue();
    ++area.NextElementId;
    return true;
}

void repDeleteElement(ReportArea& area, int32_t index)
{
    const int32_t inUse = repElementsInUse(area);
    if (index < 0 || index >= inUse)
        return;
    // Deleting index 1 of 4 moves entries 2 and 3 to 1 and 2; entry 3 is then reset.
    std::move(area.Elements.begin() + index + 1, area.Elements.begin() + inUse, area.Elements.begin() + index);
    area.Elements[size_t(inUse - 1)] = ReportElement{};
    area.ElementCount = int16_t(inUse - 1);
}

int32_t repAppendElement(ReportArea& area)
{
    const int32_t index = repElementsInUse(area);
    if (!repAddElement(area, index))
        return -1;
    area.ElementCount = int16_t(index + 1);
    return index;
}

} // namespace korva
