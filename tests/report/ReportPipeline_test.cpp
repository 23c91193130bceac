// Preparing a print run against a real database: the record set and its limits, the record type,
// sorting, group marks, and the value texts of the record area and the page-level areas.
#include "store/SortFixture.h"

#include "actions/ScriptVars.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "report/PrinterForm.h"
#include "report/ReportChartControl.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/ReportModel.h"


#include <gtest/gtest.h>

namespace korva {
namespace {

// Drives the report pipeline over small sets of records and reads the results from the globals it
// fills. The usual path is defineStyle, which replaces the database's areas and styles, then
// itemRecords, which makes new records the report's, then repPrepareStyle, which sorts, and
// repBuildValues, which fills values, group marks and charts. Preparing works on the records
// already selected, so the records come first, and a changed style takes effect when it is
// prepared again. The last test stands apart and watches the print dialog's progress panel.
constexpr int32_t itemsForm = 5, otherForm = 6;
constexpr int32_t nameField = 10, numberField = 11;
// Ids, not positions: a style's AreaIds refer to them, and the keys of the chart index contain
// them.
constexpr int32_t recordAreaId = 100, titleAreaId = 103;

// The static counter gives each element an id of its own, across tests too. Extra carries what
// does not fit in the properties: the compiled formula of kind 2, the chart settings of kind 6.
ReportElement element(int16_t kind, const QString& props, const QString& extra = {})
{
    static int32_t nextId = 1;
    ReportElement e;
    e.Id = nextId++;
    e.Kind = kind;
    e.Props = props;
    e.Extra = extra;
    return e;
}

// Properties passed in more are kept and the field is added to them, so a test can combine a field
// with, say, another record source.
ReportElement fieldElement(int32_t field, const QString& more = {})
{
    QString props = more;
    ParSet(props, QStringLiteral("field"), QString::number(field));
    return element(1, props);
}

// Compiles the code and packs source and compiled form into Extra, leaving the properties empty.
// The tests call it after SetUp has loaded the function table.
ReportElement formulaElement(const QString& code)
{
    CompiledFormula formula;
    mathCheckFormula(code, formula);
    return element(2, {}, neMakeFormulaValue(code, formula));
}

class ReportPipeline : public testing::SortFixture {
protected:
    // The report model, the run state and the report variables are globals that outlive a test, so
    // they are reset here. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override
    {
        SortFixture::SetUp();
        ASSERT_TRUE(mathLoadFunctionTable());
        addForm(itemsForm, {{nameField, ElText, "ttype=0"}, {numberField, ElText, "ttype=5"}});
        addForm(otherForm, {{nameField, ElText, "ttype=0"}});
        repResetReportModel();
        repResetRunState();
        gReportVars = VarStore{};
    }

    // A style of the items form whose record area and title hold the elements.
    static void defineStyle(const QString& options, std::vector<ReportElement> recordElements,
        std::vector<ReportElement> titleElements = {})
    {
        ReportArea record;
        record.Id = recordAreaId;
        record.FormId = itemsForm;
        record.Height = 500;
        record.Elements = std::move(recordElements);
        record.ElementCount = int16_t(record.Elements.size());
        // Copied to take over the form and the height; id, elements and count are then replaced by
        // the title's own.
        ReportArea title = record;
        title.Id = titleAreaId;
        title.Elements = std::move(titleElements);
        title.ElementCount = int16_t(title.Elements.size());
        // Lists and counts are replaced together, so the style is at index 0 after each call and
        // nothing of an earlier one remains.
        gDatabase.reportAreas = {record, title};
        gDatabase.reportAreaCount = 2;
        ReportStyle style;
        style.Id = 1;
        // The position in the list is the slot: the record area comes first, the title fourth, and
        // -1 marks a slot without an area.
        style.AreaIds = {recordAreaId, -1, -1, titleAreaId, -1, -1};
        style.Options = options;
        ParSet(style.Options, QStringLiteral("formid"), QString::number(itemsForm));
        gDatabase.reportStyles = {style};
        gDatabase.reportStyleCount = 1;
    }

    // The records of the items form with these names (number n for the n-th), made the report's.
    std::vector<int32_t> itemRecords(std::initializer_list<const char*> names)
    {
        std::vector<int32_t> ids;
        int n = 0;
        // Each call adds new records, numbered from 1. Those of earlier calls stay in the database
        // but leave the report, as the set is cleared below.
        for (const char* name : names)
            ids.push_back(addRecordOf(itemsForm, mainFolderId,
                {{nameField, QString::fromUtf8(name)}, {numberField, QString::number(++n)}}));
        repClearRecordSet();
        for (int32_t id : ids)
            repAddRecord(id);
        // Without this the records would be in the set but not yet in the report's own list.
        repSelectRecordType(itemsForm);
        return ids;
    }

    // The count decides how many ids are valid, so the list is cut there.
    static std::vector<int32_t> reportIds() { return {gRepRecIds.begin(), gRepRecIds.begin() + gRepRecCount}; }
    static std::vector<int32_t> marks() { return gReportState.repGroupMarks; }
};

TEST_F(ReportPipeline, RecordSetKeepsReadableRecordsOfTheChosenType)
{
    const int32_t a = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("a")}});
    const int32_t other = addRecordOf(otherForm, mainFolderId, {{nameField, QStringLiteral("o")}});
    const int32_t hidden = addRecordOf(itemsForm, privateFolder, {{nameField, QStringLiteral("h")}});
    const int32_t b = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("b")}});
    // The records exist by now; from here on, reading is checked with the rights of staff.
    testing::loginAs(staff);
    repClearRecordSet();
    // Added in another order than created: the result b, a below shows that the order of adding is
    // kept.
    for (int32_t id : {b, hidden, other, 999999, a})
        repAddRecord(id);
    EXPECT_EQ(gReportState.repSetCount, 3); // the private record and the missing id are left out, silently
    EXPECT_TRUE(takeMessages().isEmpty());
    repSelectRecordType(itemsForm);
    EXPECT_EQ(reportIds(), (std::vector<int32_t>{b, a}));
    // Selecting starts again from the whole set. If it narrowed the previous selection, the record
    // of the other form would be gone.
    repSelectRecordType(otherForm);
    EXPECT_EQ(reportIds(), (std::vector<int32_t>{other}));
}

TEST_F(ReportPipeline, AFullRecordSetRefusesMoreAndSaysSoOnce)
{
    const int32_t a = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("a")}});
    // Takes away messages from the setup, so that those counted below come from the full set.
    takeMessages();
    repClearRecordSet();
    // Sets the count to the limit instead of adding that many records. The lists get 100 places
    // more, so it is the limit that refuses, not a lack of room.
    gReportState.repSetCount = reportRecordSetLimit;
    gReportState.repSetIds.resize(size_t(reportRecordSetLimit) + 100);
    gReportState.repSetForms.resize(size_t(reportRecordSetLimit) + 100);
    for (int i = 0; i < 3; ++i)
        repAddRecord(a);
    EXPECT_EQ(gReportState.repSetCount, reportRecordSetLimit);
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("200000")));
    repClearRecordSet(); // the next resolution tells it again
    // Clearing also emptied the set, so the count is put back to the limit before the next try.
    gReportState.repSetCount = reportRecordSetLimit;
    repAddRecord(a);
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(ReportPipeline, SortingFollowsTheStyleOnlyWhenSwitchedOn)
{
    // The sort text is form and field: 5 is itemsForm, 10 is nameField.
    defineStyle(testing::params({{"sort_on", "0"}, {"sort", "5;10"}}), {});
    const std::vector<int32_t> ids = itemRecords({"pear", "apple", "fig"});
    repPrepareStyle(0);
    EXPECT_EQ(reportIds(), ids);
    defineStyle(testing::params({{"sort_on", "1"}, {"sort", "5;10"}}), {});
    repPrepareStyle(0);
    // Sorted by name: apple (1), fig (2), pear (0). Preparing reorders the report's own list in
    // place.
    EXPECT_EQ(reportIds(), (std::vector<int32_t>{ids[1], ids[2], ids[0]}));
}

TEST_F(ReportPipeline, GroupMarksFollowTheExactGroupText)
{
    // A mark of 2 opens a group, 4 closes it, 1 lies between, and 6 = 2 + 4 is a record that does
    // both. So A, A, A, B gives 2, 1, 4, 6. "zero" and "end" must behave like other texts.
    const struct {
        const char* name;
        std::initializer_list<const char*> names;
        std::vector<int32_t> marks;
    } cases[] = {
        {"groups of three and one", {"A", "A", "A", "B"}, {2, 1, 4, 6}},
        {"letter case starts a group", {"x", "X"}, {6, 6}},
        {"texts like the sentinels", {"zero", "zero", "end", "end"}, {2, 4, 2, 4}},
        {"one group", {"same", "same"}, {2, 4}},
        {"one record", {"only"}, {6}},
    };
    defineStyle(testing::params({{"group_by", "10"}}), {fieldElement(nameField)});
    for (const auto& c : cases) {
        // Names the case in a failure, as all of them share the same check.
        SCOPED_TRACE(c.name);
        itemRecords(c.names);
        repPrepareStyle(0);
        repBuildValues(false);
        EXPECT_EQ(marks(), c.marks);
    }
    // The values of a record are built with its group bounds current: the group total is whole
    // in the record that closes the group (numbers 1, 2 | 3, 4, 5 | 6).
    defineStyle(testing::params({{"group_by", "10"}}), {formulaElement(QStringLiteral("subMathOp(11,0)"))});
    itemRecords({"A", "A", "B", "B", "B", "C"});
    repPrepareStyle(0);
    repBuildValues(false);
    // Index 1 closes group A: 1 + 2 = 3. Index 4 closes B: 3 + 4 + 5 = 12. Index 5 is C on its
    // own, so its total is its own number, 6.
    EXPECT_EQ(gReportState.repValues[RepSlot::Record][1], QStringList{QStringLiteral("3")});
    EXPECT_EQ(gReportState.repValues[RepSlot::Record][4], QStringList{QStringLiteral("12")});
    EXPECT_EQ(gReportState.repValues[RepSlot::Record][5], QStringList{QStringLiteral("6")});

    defineStyle({}, {fieldElement(nameField)});
    itemRecords({"A", "B"});
    repPrepareStyle(0);
    repBuildValues(false);
    // Without group_by the marks are still there, one for each record, but 0.
    EXPECT_EQ(marks(), (std::vector<int32_t>{0, 0}));
    // A first position above the last is an empty range: no group is current.
    EXPECT_EQ(gRepGroupFirst, 1);
    EXPECT_EQ(gRepGroupLast, 0);
}

TEST_F(ReportPipeline, ValuesPerRecordAndForThePageAreas)
{
    // The variable that [$who] in the specvar text below is replaced with.
    pvSetVar(gReportVars, QStringLiteral("who"), QStringLiteral("Ann"), true);
    QString specVar;
    ParSet(specVar, QStringLiteral("spec"), QStringLiteral("14"));
    ParSet(specVar, QStringLiteral("specvar"), QStringLiteral("by [$who]"));
    QString deletedSource;
    // Makes the field read from another record, here one that does not exist.
    ParSet(deletedSource, QStringLiteral("rec_source"), QStringLiteral("1"));
    ParSet(deletedSource, QStringLiteral("rec_source_id"), QStringLiteral("999999"));
    // The static text gets no value, so six record elements give five values, and those after it
    // stand one place earlier than their elements.
    defineStyle({},
        {fieldElement(nameField), element(0, testing::params({{"text", "static"}})), formulaElement(QStringLiteral("2+3")),
            element(3, specVar), element(3, testing::params({{"spec", "2"}})), fieldElement(nameField, deletedSource)},
        {fieldElement(numberField)});
    itemRecords({"pear", "fig"});
    repPrepareStyle(0);
    repBuildValues(false);
    ASSERT_EQ(gReportState.repValues[RepSlot::Record].size(), 2u);
    // The second record, in element order: its name, 2 + 3, the text with the variable filled in,
    // an empty text for spec 2, and the message for the missing source record.
    EXPECT_EQ(gReportState.repValues[RepSlot::Record][1],
        (QStringList{QStringLiteral("fig"), QStringLiteral("5"), QStringLiteral("by Ann"), QString(),
            QStringLiteral("Incorrect Record")}));
    // A page-level area has one row of values, whatever the number of records; the 1 is the number
    // of the first record, pear.
    EXPECT_EQ(gReportState.repValues[RepSlot::Title], (std::vector<QStringList>{{QStringLiteral("1")}}));
    EXPECT_TRUE(gReportState.repValues[RepSlot::PageTop].empty()); // a slot of -1 builds nothing

    repBuildValues(true); // the page areas only: record texts empty, marks still built
    EXPECT_EQ(gReportState.repValues[RepSlot::Record][0], QStringList(5, QString()));
    EXPECT_EQ(gReportState.repValues[RepSlot::Title], (std::vector<QStringList>{{QStringLiteral("1")}}));

    itemRecords({}); // no records: no record values, page-level values empty
    repPrepareStyle(0);
    repBuildValues(false);
    // The two kinds of area differ when there are no records: the record area has no rows, while
    // the title keeps its one row with an empty text.
    EXPECT_TRUE(gReportState.repValues[RepSlot::Record].empty());
    EXPECT_EQ(gReportState.repValues[RepSlot::Title], (std::vector<QStringList>{{QString()}}));
}

TEST_F(ReportPipeline, AStyleIndexOrAreaThatNamesNothingChangesNothing)
{
    defineStyle(testing::params({{"sort_on", "1"}, {"sort", "5;10"}}), {fieldElement(nameField)});
    // Already in the wrong order for the style's sort, so a sort that ran by mistake would show.
    const std::vector<int32_t> ids = itemRecords({"b", "a"});
    // Only index 0 exists.
    repPrepareStyle(5);
    EXPECT_EQ(reportIds(), ids);
    gDatabase.reportStyles[0].AreaIds[RepSlot::Summary] = 4711; // a deleted area
    repPrepareStyle(0);
    // The unknown area id is turned into -1 in the prepared style, so building the values passes
    // over it like a slot left empty.
    EXPECT_EQ(gRepStyle.AreaIds[RepSlot::Summary], -1);
    repBuildValues(false);
    EXPECT_TRUE(gReportState.repValues[RepSlot::Summary].empty());
}

TEST_F(ReportPipeline, ChartsOfThePageAreasGetOnePointPerRecord)
{
    // Names and values are separated by the character 7. A hex escape runs on while hex digits
    // follow; the p of "pie" ends it here.
    QString pieSettings = QStringLiteral("type\x07pie\x07");
    // Three charts in the title: one with two series, where chart_val1 is left out on purpose, one
    // whose argument field 77 does not exist, and a pie.
    defineStyle({}, {fieldElement(nameField)},
        {element(6,
             testing::params({{"chart_arg", "10"}, {"chart_val0", "11"}, {"chart_val2", "10"}, {"chart_sort", "2"}})),
            element(6, testing::params({{"chart_arg", "77"}, {"chart_val0", "11"}})),
            element(6, testing::params({{"chart_arg", "10"}, {"chart_val0", "11"}}), pieSettings)});
    QStringList ids;
    for (const auto& [name, number] : {std::pair{"pear", "4"}, {"fig", "0"}, {"kiwi", "-2.5"}, {"plum", "1.5"}})
        ids << QString::number(addRecordOf(itemsForm, mainFolderId,
                   {{nameField, QString::fromUtf8(name)}, {numberField, QString::fromUtf8(number)}}));
    // The set is resolved from a report variable that lists the ids, separated by spaces.
    pvSetVar(gReportVars, QStringLiteral("ids"), ids.join(u' '), true);
    repResolveRecordSet(QStringLiteral("5 V ids"), RecordData{});
    repSelectRecordType(itemsForm);
    ASSERT_EQ(gRepRecCount, 4);
    repPrepareStyle(0);
    // Building the page areas alone is enough, as the charts are in the title.
    repBuildValues(true);

    const QString title = QString::number(titleAreaId);
    // The key joins the area's id and the element's position; the value is the chart's number
    // counted from 1, so "1" is repCharts[0].
    EXPECT_EQ(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_index") + title + QStringLiteral("_0")),
        QStringLiteral("1"));
    EXPECT_EQ(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_sort") + title + QStringLiteral("_0")),
        QStringLiteral("1"));
    // The chart without a valid argument gets no number, and the pie after it takes 2, not 3.
    EXPECT_EQ(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_index") + title + QStringLiteral("_1")),
        QString());
    EXPECT_EQ(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_index") + title + QStringLiteral("_2")),
        QStringLiteral("2"));

    // An ASSERT, because both charts are used by index below.
    ASSERT_GE(gReportState.repCharts.size(), 2u);
    const RepChartControl& bars = gReportState.repCharts[0];
    EXPECT_EQ(bars.seriesCount(), 2);
    ASSERT_EQ(bars.pointCount(), 4);
    ASSERT_EQ(bars.points().size(), 4u);
    EXPECT_EQ(bars.points()[0].argument, QStringLiteral("pear"));
    // Points follow the order of the records: kiwi is the third.
    EXPECT_EQ(bars.points()[2].values[0], -2.5);
    EXPECT_EQ(bars.points()[2].values[1], 1); // a text series counts records
    const RepChartControl& pie = gReportState.repCharts[1];
    EXPECT_EQ(pie.pointCount(), 2); // the 0 and the negative value are left out
    // Of 4, 0, -2.5 and 1.5 the first and last remain, so plum moves up to index 1.
    EXPECT_EQ(pie.points()[1].argument, QStringLiteral("plum"));
}

// The print dialog's progress panel while the dialog is shown.
TEST(ReportProgress, ShowsAndHidesThePrintDialogsPanel)
{
    // The dialog is shared and outlives the test, which is why it is hidden again at the end.
    PrinterForm& dialog = gPrinterForm();
    dialog.show();
    ui::PictureBox* panel = dialog.PWPic;
    ui::ProgressBar* bar = dialog.PWBar;
    ui::Label* label = dialog.PWLab2;
    ui::ComboBox* combo = dialog.FormCombo;

    repShowProgress(30);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(label->text(), QStringLiteral("30%"));
    // The dialog takes no input while progress is shown.
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    // A value beyond 100 ends the progress: the panel goes and the dialog can be used again.
    repShowProgress(200);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(combo->isEnabled());
    dialog.hide();
}

} // namespace
} // namespace korva
