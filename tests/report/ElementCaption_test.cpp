/*
 * Pins down how a report element is classed and named: its content class, the form its field is
 * taken from, the form a field points at, and its caption. The fixture supplies an area and a set
 * of forms; most tests empty the area, add one element per table row and query it by the index
 * addElement returns. Captions are asked for twice, with and without the tip argument, because the
 * prefix and the wording of totals depend on it.
 */
#include "report/ElementCaption.h"

#include "ElementsFixture.h"

#include "store/FormulaValues.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

using ElementCaptionTest = ElementsFixture;

TEST_F(ElementCaptionTest, ContentClassFollowsTheKindAndTheFieldItShows)
{
    // A data field takes its class from the field it shows, so the same kind 1 appears here with
    // every class but 2. An id of 3.6 rounds to field 4. Field 13 exists on form 2 only: it counts
    // as an image field when rec_source is 1 and falls back to 0 when the area's own form is
    // searched.
    const struct {
        const char* name;
        int16_t kind;
        QString props;
        int16_t contentClass;
    } cases[] = {
        {"static text", 0, {}, 0},
        {"formula", 2, {}, 0},
        {"special value", 3, params({{"spec", "1"}}), 0},
        {"static image", 4, {}, 2},
        {"figure", 5, {}, 2},
        {"chart", 6, {}, 2},
        {"text field", 1, params({{"field", "1"}}), 0},
        {"image field", 1, params({{"field", "2"}}), 1},
        {"multi-relational field", 1, params({{"field", "3"}}), 3},
        {"rich-text field", 1, params({{"field", "4"}}), 4},
        {"field id rounded", 1, params({{"field", "3.6"}}), 4},
        {"a field the form no longer has", 1, params({{"field", "99"}}), 0},
        {"field of another record type", 1, params({{"field", "13"}, {"rec_source", "1"}, {"rec_source_form", "2"}}), 1},
        {"rec_source 0 keeps the area's record type", 1,
            params({{"field", "13"}, {"rec_source", "0"}, {"rec_source_form", "2"}}), 0},
        {"a record type no form has", 1, params({{"field", "2"}, {"rec_source", "1"}, {"rec_source_form", "77"}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area.Elements.clear();
        const int32_t i = addElement(c.kind, c.props);
        EXPECT_EQ(repElementContentClass(area, i), c.contentClass);
    }
    EXPECT_EQ(repElementContentClass(area, -1), 0) << "no element";
}

TEST_F(ElementCaptionTest, SourceFormAndRelatedForm)
{
    ReportElement element;
    element.Props = params({{"rec_source_form", "2.5"}});
    EXPECT_EQ(repElementSourceForm(element, itemForm), itemForm) << "without rec_source";
    ParSet(element.Props, QStringLiteral("rec_source"), QStringLiteral("1"));
    // 2.5 becomes 2, where rounding halves up would give 3. The form number has no effect until
    // rec_source is set, which is why the check above comes before the ParSet.
    EXPECT_EQ(repElementSourceForm(element, itemForm), 2) << "halves to even";

    EXPECT_EQ(repFieldRelatedFormIndex(params({{"field", "3"}}), itemForm), 1) << "the grid points at Part";
    EXPECT_EQ(repFieldRelatedFormIndex(params({{"field", "3 parts"}}), itemForm), 1) << "the leading number";
    EXPECT_EQ(repFieldRelatedFormIndex(params({{"field", "1"}}), itemForm), -1) << "a text field points nowhere";
    EXPECT_EQ(repFieldRelatedFormIndex(params({{"field", "3"}}), 77), -1) << "an unknown record type";
}

TEST_F(ElementCaptionTest, CaptionsWithAndWithoutTheTipPrefix)
{
    // Special values take their caption from different props: spec 0 from specname, spec 14 from
    // specvar. A spec of 2.5 is not rounded to a neighbour but has no caption, though its tip
    // keeps the prefix. A chart has neither caption nor prefix.
    const struct {
        int16_t kind;
        QString props;
        const char* caption;
        const char* tip;
    } cases[] = {
        {0, params({{"text", "Hello"}}), "Hello", "TEXT: Hello"},
        {1, params({{"field", "1"}}), "Name", "DATA: Name"},
        {1, params({{"field", "12"}, {"rec_source", "1"}, {"rec_source_form", "2"}}), "Price", "DATA: Price"},
        {3, params({{"spec", "2"}}), "Page number", "SPEC: Page number"},
        {3, params({{"spec", "0"}, {"specname", "Remark"}}), "Remark", "SPEC: Remark"},
        {3, params({{"spec", "14"}, {"specvar", "[Total]"}}), "[Total]", "SPEC: [Total]"},
        {3, params({{"spec", "2.5"}}), "", "SPEC: "},
        {4, {}, "Image", "IMAG: Image"},
        {5, {}, "Figura", "FIGU: Figura"},
        {6, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        area.Elements.clear();
        const int32_t i = addElement(c.kind, c.props);
        EXPECT_EQ(repElementCaption(i, area, {}), QString::fromUtf8(c.caption));
        EXPECT_EQ(repElementCaption(i, area, QStringLiteral("tip")), QString::fromUtf8(c.tip));
    }
}

// The totals the style builder and the grouping make are shown by what they add up; the tip and
// every other formula keep the formula's text.
TEST_F(ElementCaptionTest, TotalsReadAsTheirOperationAndField)
{
    // Only a formula that is one such call as a whole is shortened: the added * 2 in the third
    // case brings back the full text.
    const struct {
        const char* formula;
        const char* caption;
    } cases[] = {
        {"repMathOp(|Price|, |Sum|)", "Sum(Price)"},
        {"subMathOp(|Unit price|, |Average|)", "Average(Unit price)"},
        {"repMathOp(|Price|, |Sum|) * 2", "repMathOp(|Price|, |Sum|) * 2"},
        {"[Price] + 1", "[Price] + 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        area.Elements.clear();
        const int32_t i = addElement(2, {});
        // The compiled part is left empty, so both caption and tip must come from the formula's
        // text.
        area.Elements[size_t(i)].Extra = neMakeFormulaValue(QString::fromUtf8(c.formula), CompiledFormula{});
        EXPECT_EQ(repElementCaption(i, area, {}), QString::fromUtf8(c.caption));
        EXPECT_EQ(repElementCaption(i, area, QStringLiteral("tip")), QStringLiteral("MATH: ") + QString::fromUtf8(c.formula));
    }
}

} // namespace
} // namespace korva::testing
