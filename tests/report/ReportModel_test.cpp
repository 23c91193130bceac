// The report model's lookups and the operations that add and remove styles, areas and elements.
#include "report/ReportModelFixture.h"

#include "base/Program.h"
#include "common/ParamString.h"
#include "report/ReportAreaLayout.h"
#include "report/ReportElements.h"
#include "report/TableFieldStyle.h"
#include "store/Database.h"
#include "store/FormulaValues.h"
#include "store/ReportAreas.h"

namespace korva::testing {
namespace {

// The tests share the fixture's two forms and begin with a model that holds no styles or areas.
class ReportModel : public ReportModelFixture {};

// The count decides how far to read, so spare entries behind the areas in use do not show up in
// the answer.
std::vector<int32_t> areaIds()
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < gDatabase.reportAreaCount; ++i)
        ids.push_back(gDatabase.reportAreas[size_t(i)].Id);
    return ids;
}

TEST_F(ReportModel, ResetLeavesNoEntriesAndStartsIdsAtTwo)
{
    EXPECT_EQ(gDatabase.reportStyleCount, 0);
    EXPECT_EQ(gDatabase.reportAreaCount, 0);
    EXPECT_EQ(gDatabase.nextReportStyleId, 2);
    EXPECT_EQ(gDatabase.nextReportAreaId, 2);
    // There is no style at all here, so this 0 names an entry that is not in use. A caller who
    // must know whether the style exists passes true and gets -1.
    EXPECT_EQ(repStyleIndex(1, false), 0) << "a miss answers the first style";
    EXPECT_EQ(repStyleIndex(1, true), -1);
    EXPECT_EQ(repAreaIndex(1), -1) << "the scratch area is not in use";
}

TEST_F(ReportModel, NewStyleHasSixAreasOfItsRecordType)
{
    repCreateReportStyle(stockFormId, QStringLiteral("Stock list"));
    ASSERT_EQ(gDatabase.reportStyleCount, 1);
    ASSERT_EQ(gDatabase.reportAreaCount, 6);
    const ReportStyle& style = gDatabase.reportStyles[0];
    EXPECT_EQ(style.Name, QStringLiteral("Stock list"));
    EXPECT_EQ(ParGet(style.Options, QStringLiteral("formid")), QStringLiteral("7"));
    EXPECT_EQ(ParGet(style.Options, QStringLiteral("width")), QStringLiteral("10000"));
    for (int m = 0; m <= 4; ++m)
        EXPECT_EQ(ParGet(style.Options, QStringLiteral("margin") + QString::number(m)), QStringLiteral("1000"));
    // The areas are alike except for the record area in slot 0, which alone carries the onlyform
    // option.
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(style.AreaIds[size_t(slot)], gDatabase.reportAreas[size_t(slot)].Id)
            << "slots hold the new areas in order";
        const ReportArea& area = gDatabase.reportAreas[size_t(slot)];
        EXPECT_EQ(area.FormId, stockFormId);
        EXPECT_EQ(area.Name, QStringLiteral("Simple Area"));
        EXPECT_EQ(area.Height, 1000);
        EXPECT_EQ(ParGet(area.Options, QStringLiteral("onlyform")), slot == 0 ? QStringLiteral("1") : QString());
    }
    EXPECT_EQ(repStyleIndex(style.Id, true), 0);
    EXPECT_EQ(repAreaIndex(style.AreaIds[4]), 4);
}

TEST_F(ReportModel, DeletingAStyleRemovesExactlyItsAreas)
{
    // Each style brings six areas, so A has the indexes 0 to 5, B 6 to 11 and C 12 to 17.
    for (const char* name : {"A", "B", "C"})
        repCreateReportStyle(stockFormId, QString::fromUtf8(name));
    // Clearing the slot cuts the tie to the area at index 15 but does not remove that area.
    gDatabase.reportStyles[2].AreaIds[3] = -1; // a slot naming no area deletes nothing
    std::vector<int32_t> kept = areaIds();
    // Style B's areas are taken out of the expected list, and the rest must stay in the same
    // order.
    kept.erase(kept.begin() + 6, kept.begin() + 12);
    const int32_t lastAreaId = gDatabase.reportAreas[size_t(15)].Id;
    repDeleteReportStyle(1);
    ASSERT_EQ(gDatabase.reportStyleCount, 2);
    EXPECT_EQ(gDatabase.reportStyles[0].Name, QStringLiteral("A"));
    EXPECT_EQ(gDatabase.reportStyles[1].Name, QStringLiteral("C"));
    EXPECT_EQ(areaIds(), kept);

    // With two styles left, 2 is the first index past the end.
    for (const int32_t index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        repDeleteReportStyle(index);
        EXPECT_EQ(gDatabase.reportStyleCount, 2) << "an index that names no style changes nothing";
    }
    repDeleteArea(12345);
    EXPECT_EQ(areaIds(), kept) << "an id that names no area changes nothing";
    repDeleteReportStyle(1);
    // Twelve areas less five leave seven: the six of style A and the one that style C no longer
    // named, which moves up to index 6.
    EXPECT_EQ(gDatabase.reportAreaCount, 7) << "style C loses five areas; its empty slot named none";
    EXPECT_EQ(repAreaIndex(lastAreaId), 6);
}

TEST_F(ReportModel, OrphanAreasGoAndTheOthersStay)
{
    for (int i = 0; i < 5; ++i)
        repAppendArea();
    // When an area is removed the next one moves into its place. A loop that then stepped on would
    // miss the second of two neighbours.
    gDatabase.reportAreas[1].FormId = 77; // two neighbouring orphans
    gDatabase.reportAreas[2].FormId = 78;
    gDatabase.reportAreas[3].FormId = -1; // bound to no record type: kept
    gDatabase.reportAreas[4].FormId = ordersFormId;
    const std::vector<int32_t> ids = areaIds();
    repRemoveOrphanAreas();
    EXPECT_EQ(areaIds(), (std::vector<int32_t>{ids[0], ids[3], ids[4]}));
}

TEST_F(ReportModel, ElementLookupsAnswerTheLowestIndex)
{
    ReportArea area;
    repInitArea(area);
    // The elements at 1, 3 and 4 hold values, while fixed text and images do not. That gives the
    // count of three and the steps of the walk below.
    const struct { int16_t kind; const char* specname; } elements[] = {
        {RepStaticText, "box"}, {RepFieldValue, ""}, {RepStaticImage, "box"}, {RepFormula, ""}, {RepSpecialValue, ""}};
    for (const auto& e : elements) {
        const int32_t index = repAppendElement(area);
        area.Elements[size_t(index)].Kind = e.kind;
        ParSet(area.Elements[size_t(index)].Props, QStringLiteral("specname"), QString::fromUtf8(e.specname));
    }
    // Ids are given out from 1, so this element had 5. It now shares 2 with the element at index
    // 1, which must be the one found.
    area.Elements[4].Id = 2; // a repeated id
    area.Elements.resize(40); // spare entries beyond the count are never read
    area.Elements[30].Kind = RepFormula;

    EXPECT_EQ(repElementIndex(area, 2), 1);
    EXPECT_EQ(repElementIndex(area, 99), -1);
    EXPECT_EQ(repFindElementByPar(area, QStringLiteral("specname"), QStringLiteral("box")), 0);
    EXPECT_EQ(repFindElementByPar(area, QStringLiteral("specname"), QStringLiteral("Box")), -1) << "exact texts";
    EXPECT_EQ(repCountValueElements(area), 3);
    // The search includes its starting index, so 4 answers 4 and 2 goes on to 3. A negative start
    // begins at the first element, and a start past the last one finds nothing.
    const struct { int32_t start; int32_t next; } walk[] = {{-3, 1}, {0, 1}, {2, 3}, {4, 4}, {5, -1}, {100, -1}};
    for (const auto& w : walk) {
        SCOPED_TRACE(w.start);
        EXPECT_EQ(repNextValueElement(area, w.start), w.next);
    }
    ReportArea texts;
    repInitArea(texts);
    repAppendElement(texts);
    EXPECT_EQ(repCountValueElements(texts), 0);
    EXPECT_EQ(repNextValueElement(texts, 0), -1);
}

TEST_F(ReportModel, NewElementsGetTheDefaultsAndTheAreaKeepsItsLimit)
{
    repAppendArea();
    ReportArea& area = gDatabase.reportAreas[0];
    ASSERT_EQ(area.Elements.size(), 6u);
    // A new area has entries for the indexes 0 to 5, so asking for 6 makes the list grow.
    ASSERT_TRUE(repAddElement(area, 6));
    EXPECT_EQ(area.Elements.size(), 32u) << "room for indexes 0 to 6 + 25";
    EXPECT_EQ(area.ElementCount, 0) << "the caller raises the count";
    const ReportElement& element = area.Elements[6];
    EXPECT_EQ(element.Id, 1);
    EXPECT_EQ(area.NextElementId, 2);
    EXPECT_EQ(element.Kind, RepStaticText);
    EXPECT_EQ((std::array{element.Left, element.Top, element.Width, element.Height}), (std::array{100, 100, 1000, 400}));
    // The text is held in a variable of its own because constData() points into it and must stay
    // valid until the properties are built.
    const QByteArray font = gProgram.areaFont.toUtf8();
    EXPECT_EQ(element.Props,
        params({{"bkcol", "-2147483633"}, {"col", "0"}, {"bordercol", "0"}, {"linew", "0"}, {"text", "Hello"},
            {"font", font.constData()}, {"linespace", "1"}, {"picscx", "100"}, {"picscy", "100"}}))
        << "in this order";
    EXPECT_TRUE(element.Extra.startsWith(QStringLiteral("\x08*math:0*opt:")));
    EXPECT_GT(neParseFormulaValue(element.Extra).CodeCount, 0) << "the formula 0 is stored compiled";

    ReportArea full;
    repInitArea(full);
    // The append that succeeds last gives the index one below the limit, so the limit itself is
    // the first index refused.
    for (int i = 0; i < reportElementLimit; ++i)
        ASSERT_EQ(repAppendElement(full), i);
    EXPECT_EQ(repAppendElement(full), -1) << "an area holds at most 4,048 elements";
    EXPECT_FALSE(repAddElement(full, reportElementLimit));
    EXPECT_FALSE(repAddElement(full, -1));
    EXPECT_EQ(full.ElementCount, reportElementLimit);
    // Refused elements use up no id, so the next id is just one above the number of elements.
    EXPECT_EQ(full.NextElementId, reportElementLimit + 1);
}

TEST_F(ReportModel, DeletingAnElementClosesTheGap)
{
    ReportArea area;
    repInitArea(area);
    for (int i = 0; i < 3; ++i)
        repAppendElement(area);
    repDeleteElement(area, 3);
    repDeleteElement(area, -1);
    EXPECT_EQ(area.ElementCount, 3) << "an index outside the elements in use changes nothing";
    // The elements behind the gap move down by one and keep their ids. An index noted earlier may
    // then name another element, while an id does not change its meaning.
    repDeleteElement(area, 0);
    ASSERT_EQ(area.ElementCount, 2);
    EXPECT_EQ(area.Elements[0].Id, 2);
    EXPECT_EQ(area.Elements[1].Id, 3);
    repDeleteElement(area, 1);
    ASSERT_EQ(area.ElementCount, 1);
    EXPECT_EQ(area.Elements[0].Id, 2);
}

TEST_F(ReportModel, AnAreaLaidOutFromAForm)
{
    repAppendArea();
    ReportArea& area = gDatabase.reportAreas[0];
    // With -1 the fields of both sheets are taken and moved down by 300, so Name goes from 100 to
    // 400 and Back from 200 to 500.
    repAreaFromForm(0, area, -1);
    EXPECT_EQ(area.FormId, stockFormId);
    EXPECT_EQ(area.Height, 2000);
    EXPECT_EQ(ParGet(area.Options, QStringLiteral("onlyform")), QStringLiteral("1"));
    ASSERT_EQ(area.ElementCount, 4) << "the field beyond the form's width is left out";
    const ReportElement& name = area.Elements[0];
    EXPECT_EQ(name.Kind, RepFieldValue);
    EXPECT_EQ(ParGetNum(name.Props, QStringLiteral("field")), stockNameField);
    EXPECT_EQ((std::array{name.Left, name.Top, name.Width, name.Height}), (std::array{100, 400, 1500, 300}));
    EXPECT_EQ(ParGet(name.Props, QStringLiteral("font")), suFontToText(formAt(0).Elements[0].Font));
    EXPECT_EQ(ParGet(name.Props, QStringLiteral("talign")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(name.Props, QStringLiteral("col")), QStringLiteral("255"));
    EXPECT_EQ(ParGet(name.Props, QStringLiteral("bkcol")), QStringLiteral("65280"));
    EXPECT_EQ(ParGet(name.Props, QStringLiteral("linew")), QStringLiteral("1")) << "border style 2 clamped";
    const ReportElement& caption = area.Elements[2];
    EXPECT_EQ(caption.Kind, RepStaticText) << "a label holds no data";
    EXPECT_EQ(ParGet(caption.Props, QStringLiteral("text")), QStringLiteral("Caption"));
    EXPECT_EQ(area.Elements[3].Top, 500) << "the second sheet's field stays in place";

    // With -2 nothing is moved for a heading, and the second sheet is placed one form height of
    // 2000 lower. The four elements replace the earlier ones and are not added to them.
    repAreaFromForm(0, area, -2);
    ASSERT_EQ(area.ElementCount, 4);
    EXPECT_EQ(area.Elements[0].Top, 100);
    EXPECT_EQ(area.Elements[3].Top, 200 + 2000) << "the second sheet lies below the first";

    // From 0 upwards the argument is a sheet's index and not its id: 1 picks the sheet with id 2.
    repAreaFromForm(0, area, 1);
    ASSERT_EQ(area.ElementCount, 1) << "only the second sheet";
    EXPECT_EQ(ParGetNum(area.Elements[0].Props, QStringLiteral("field")), stockBackField);

    const QString before = area.Options;
    repAreaFromForm(5, area, -1);
    EXPECT_EQ(area.ElementCount, 1) << "a form index that names no form changes nothing";
    EXPECT_EQ(area.Options, before);
}

TEST_F(ReportModel, TableLayoutOfAMultiRelationalField)
{
    ReportArea area;
    repInitArea(area);
    // Appending may move the elements in memory, so each reference in this test is used only until
    // the next append.
    ReportElement& grid = area.Elements[size_t(repAppendElement(area))];
    ParSet(grid.Props, QStringLiteral("field"), QString::number(ordersGridField));
    repApplyTableFieldStyle(grid, ordersFormId);
    const QString font8 = suFontToText(FontSpec{QStringLiteral("Liberation Serif"), 8, false, false});
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("ts_id")), QStringLiteral("40")) << "the style's own id too";
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("cr_1_n")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("other")), QString()) << "only table-style keys";
    // These keys end with the column's id, 11 or 12, and not with its position in the table.
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("ts_col_font11")), font8);
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("ts_col_font12")), font8);
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("ts_header_font")), font8);
    // The form has 1 here, so this value is set for the report and not copied.
    EXPECT_EQ(ParGet(grid.Props, QStringLiteral("ts_grid3d")), QStringLiteral("0"));

    ReportElement& plain = area.Elements[size_t(repAppendElement(area))];
    ParSet(plain.Props, QStringLiteral("field"), QString::number(stockNameField));
    const QString props = plain.Props;
    repApplyTableFieldStyle(plain, stockFormId);
    repApplyTableFieldStyle(plain, 555);
    EXPECT_EQ(plain.Props, props) << "a text field, or a record type without the field, is left alone";

    ReportElement& damaged = area.Elements[size_t(repAppendElement(area))];
    ParSet(damaged.Props, QStringLiteral("field"), QString::number(ordersGridField));
    FormDef& orders = formAt(1);
    // The count claims two billion columns where two ids exist. The work must end at the first
    // missing id, or this call would run on for the full count.
    ParSet(orders.Elements[0].Params, QStringLiteral("ts_col_n"), QStringLiteral("2000000000"));
    repApplyTableFieldStyle(damaged, ordersFormId);
    EXPECT_EQ(ParGet(damaged.Props, QStringLiteral("ts_col_font12")), font8) << "a damaged count stops with the ids";
}

} // namespace
} // namespace korva::testing
