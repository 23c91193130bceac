// Record-set texts: kinds, markers, folder references, membership and access.
#include "QueryFixture.h"

#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "mainwindow/ResultPanes.h"
#include "platform/ui/ComboBox.h"
#include "query/QueryState.h"
#include "query/RecordSets.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/RecordFormsCombo.h"
#include "querywindows/SavedQueryRun.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "support/RecordGridRows.h"
#include "tableview/GridSelection.h"

using namespace korva;
using namespace korva::testing;

namespace {

// The id must differ from those the item form already has, 10 to 14, because values and REL_FIELD
// references find the element by it.
constexpr int32_t fLink = 15; // a value field with a button, linking to a shop record

// The fixture adds a link field to the item form and builds a small tree: a and b in Shelf, the
// shop one level lower in Below, and secret in a folder the guest may not read. Tests set up the
// source a text refers to, such as the selection, a result list or a variable, and then resolve
// the text or ask for membership.
class RecordSets : public QueryFixture {
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        formAt(0).Elements.push_back(ElementDef{});
        formAt(0).Elements.back().Id = fLink;
        formAt(0).Elements.back().Kind = ElValueButton;
        // The related form 2 is the shop form, so the number stored in this field is the id of a
        // shop record.
        formAt(0).Elements.back().Params = params({{"doing", "3"}, {"rel_rectype", "2"}});
        // The count is kept apart from the list and has to grow with it.
        formAt(0).ElementCount += 1;
        shelf = addFolder(mainFolderId, QStringLiteral("Shelf"));
        below = addFolder(shelf, QStringLiteral("Below"));
        hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"!c", "1"}, {"1!g", "3"}}));
        // The shop comes first because a stores its id in the link field.
        shop = addListedRecordOfForm(below, shopForm, {{fTitle, "Corner shop"}});
        a = addListedRecordOfForm(shelf, itemForm, {{fName, "a"}, {fLink, QString::number(shop)}});
        b = addListedRecordOfForm(shelf, itemForm, {{fName, "b"}});
        secret = addListedRecordOfForm(hidden, itemForm, {{fName, "secret"}});
    }
    void TearDown() override
    {
        // Selection, current folder list, result rows and the last result kind are global; left
        // filled, they would supply records to the next test's texts.
        selectRecords({});
        gDatabase.curFolderRecs.clear();
        gCurFolderRecCount = 0;
        showRecordRows(*resultPanes().ReportList, {});
        showRecordRows(*resultPanes().MReportList, {});
        gQueryWindowsState.lastResultKind = 0;
        QueryFixture::TearDown();
    }

    // Returns just the valid ids. The array may be longer than count and has at least one entry
    // even for an empty result, so count alone tells how many ids are valid. It starts at -5 so
    // that a call that fails to set it is noticed.
    std::vector<int32_t> resolve(const QString& recSet, const RecordData& context = RecordData{})
    {
        std::vector<int32_t> ids;
        int32_t count = -5;
        pvResolveRecSet(recSet, context, vars, ids, count);
        EXPECT_GE(ids.size(), size_t(std::max(count, 1)));
        ids.resize(size_t(count));
        return ids;
    }

    // Shared by the test and resolve, so a variable set in a test is visible to the text resolved
    // afterwards.
    VarStore vars;
    int32_t shelf = 0, below = 0, hidden = 0, shop = 0, a = 0, b = 0, secret = 0;
};

} // namespace

TEST_F(RecordSets, EveryKindResolves)
{
    // The sources hold different records or orders where possible, so that a text read from the
    // wrong source gives a wrong list: the selection is b, a, the folder a, b and the first result
    // list only b.
    selectRecords({b, a});
    // The 0 at the end lies beyond the count of 2 and must not appear in the result.
    gDatabase.curFolderRecs = {a, b, 0};
    gCurFolderRecCount = 2;
    showRecordRows(*resultPanes().ReportList, {b});
    showRecordRows(*resultPanes().MReportList, {a, b});
    pvSetVar(vars, QStringLiteral("picked"), QStringLiteral("%1 %2").arg(b).arg(a));
    pvSetVar(vars, QStringLiteral("none"), QString());
    const RecordData context = load(a);
    using Ids = std::vector<int32_t>;
    // The number at the start picks the source. An empty text or one without a number acts like 0,
    // the selection, while an unknown number such as 11 gives nothing. A relation needs the form
    // of the context record, a field and the REL_RECS part; if one is missing or the form differs,
    // the list is empty.
    const struct {
        QString recSet;
        Ids ids;
    } cases[] = {
        {QString(), {b, a}},
        {QStringLiteral("0"), {b, a}},
        {QStringLiteral("3"), {b, a}},
        {QStringLiteral("1"), {a}},
        {QStringLiteral("2"), {a, b}},
        {QStringLiteral("4"), {b}},
        {QStringLiteral("6"), {b}},
        {QStringLiteral("7"), {a, b}},
        {QStringLiteral("5 - picked"), {b, a}},
        {QStringLiteral("5 - none"), {}},
        {QStringLiteral("8 - REL_FORM1 REL_FIELD15 REL_RECSall"), {shop}},
        {QStringLiteral("8 - REL_FORM2 REL_FIELD15 REL_RECSall"), {}},
        {QStringLiteral("8 - REL_FORM1 REL_FIELD15"), {}},
        {QStringLiteral("8 - REL_FORM1"), {}},
        {QStringLiteral("9 F %1").arg(shelf), {a, b}},
        {QStringLiteral("9 F %1").arg(a), {}},
        {QStringLiteral("10 Q 7"), {}},
        {QStringLiteral("11"), {}},
        {QStringLiteral("x"), {b, a}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recSet.toStdString());
        EXPECT_EQ(resolve(c.recSet, context), c.ids);
        // No saved query exists here, so the index stays at -1 even for the text of kind 10.
        EXPECT_EQ(gQueryState.recSetQueryIndex, -1);
    }
    // Kind 4 follows the last result: with 0 it read the first list and gave b, with 1 it reads
    // the second and gives a, b.
    gQueryWindowsState.lastResultKind = 1;
    EXPECT_EQ(resolve(QStringLiteral("4")), (Ids{a, b}));
    EXPECT_EQ(resolve(QStringLiteral("1")), Ids{}) << "no context record";
}

TEST_F(RecordSets, AResultListLosesTheRowsOfRecordsThatAreGone)
{
    showRecordRows(*resultPanes().ReportList, {a, 999, b});
    // Resolving has a side effect: 999 is no record, so it is left out of the ids and its row is
    // also taken out of the list, which is read back below.
    EXPECT_EQ(resolve(QStringLiteral("6")), (std::vector<int32_t>{a, b}));
    std::vector<int32_t> rows;
    int32_t count = 0;
    tsGetListedRecordIds(*resultPanes().ReportList, count, rows, false);
    rows.resize(size_t(count));
    EXPECT_EQ(rows, (std::vector<int32_t>{a, b}));
}

TEST_F(RecordSets, BlankIdsOfAVariableKeepTheirPlace)
{
    // The two spaces enclose an empty entry, which becomes 0 instead of being skipped, so b stays
    // third.
    pvSetVar(vars, QStringLiteral("gaps"), QStringLiteral("%1  %2").arg(a).arg(b));
    EXPECT_EQ(resolve(QStringLiteral("5 - gaps")), (std::vector<int32_t>{a, 0, b}));
}

TEST_F(RecordSets, AllRelatedRecordsComeInTheGridsSortOrder)
{
    constexpr int32_t fLines = 16;
    ElementDef lines;
    lines.Id = fLines;
    lines.Kind = ElRelationGrid;
    lines.Params = params({{"rel_rectype", "1"}, {"link_id", "1"}, {"ts_sort", "1;10z"}}); // by name, descending
    formAt(0).Elements.push_back(lines);
    formAt(0).ElementCount += 1;
    const int32_t c = addListedRecordOfForm(shelf, itemForm, {{fName, "c"}});
    RecordData holder = load(a);
    ASSERT_TRUE(neApplyRelLinks(true, holder, 2, {b, c}, 1, false));
    // The links must be saved, because the context below is loaded again from the database.
    ASSERT_TRUE(neSaveQeRec(holder, -1));
    // The records were linked as b, c. The grid sorts by name descending, so c comes first.
    EXPECT_EQ(resolve(QStringLiteral("8 - REL_FORM1 REL_FIELD16 REL_RECSall"), load(a)), (std::vector<int32_t>{c, b}));
}

TEST_F(RecordSets, ASavedQueryIsFoundByIdAndAMissingOneGivesNothing)
{
    gDatabase.head.SavedQueryCount = 2;
    gDatabase.head.SavedQueries[0] = SavedQuery{};
    // The ids 3 and 7 differ from the positions 0 and 1, so taking one for the other would be
    // noticed.
    gDatabase.head.SavedQueries[0].Id = 3;
    gDatabase.head.SavedQueries[1] = SavedQuery{};
    gDatabase.head.SavedQueries[1].Id = 7;
    gDatabase.head.SavedQueries[1].FormId = itemForm;
    gDatabase.head.SavedQueries[1].RuleSetId = 55;
    resolve(QStringLiteral("10 Q 7"));
    // Resolving records the position of the query, 1 for id 7; the next text of another kind sets
    // it back to -1.
    EXPECT_EQ(gQueryState.recSetQueryIndex, 1);
    resolve(QStringLiteral("1"));
    EXPECT_EQ(gQueryState.recSetQueryIndex, -1);
    EXPECT_TRUE(resolve(QStringLiteral("10 Q 8")).empty());

    // Membership of a query's result is decided by its rule set alone; without the set, none.
    const RecordData ra = load(a), rb = load(b);
    // The query refers to rule set 55, which does not exist, so no record can be a member.
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("10 Q 7"), RecordData{}, vars, ra));
    const int32_t setId = frAddRuleSet(itemForm);
    // The record named b meets this rule, so the leading 1 of the right side is not part of the
    // compared text.
    gDatabase.ruleSets[0] = ruleSet(itemForm, {rule(fName, opEqual, QStringLiteral("1b"))});
    // The assignment replaced the whole entry, so the id is put back; the query finds its rule set
    // by it.
    gDatabase.ruleSets[0].Id = setId;
    gDatabase.head.SavedQueries[1].RuleSetId = setId;
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("10 Q 7"), RecordData{}, vars, ra));
    EXPECT_TRUE(pvRecInRecSet(QStringLiteral("10 Q 7"), RecordData{}, vars, rb));
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("10 Q 9"), RecordData{}, vars, rb));
}

TEST_F(RecordSets, Membership)
{
    const RecordData ra = load(a), rb = load(b), rshop = load(shop);
    selectRecords({b});
    EXPECT_TRUE(pvRecInRecSet(QStringLiteral("1"), ra, vars, ra));
    // Both records are empty and carry the same id, yet equal ids are not enough without a real
    // context record.
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("1"), RecordData{}, vars, RecordData{})) << "a context of -1 matches nothing";
    EXPECT_TRUE(pvRecInRecSet(QStringLiteral("9 F %1").arg(shelf), ra, vars, rb));
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("9 F %1").arg(shelf), ra, vars, rshop)) << "sub-folders are not members";
    EXPECT_TRUE(pvRecInRecSet(QStringLiteral("0"), ra, vars, rb));
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("0"), ra, vars, ra));
    // The link is read from the context record a, whose field holds the shop's id.
    EXPECT_TRUE(pvRecInRecSet(QStringLiteral("8 - REL_FORM1 REL_FIELD15 REL_RECSall"), ra, vars, rshop));
    EXPECT_FALSE(pvRecInRecSet(QStringLiteral("12"), ra, vars, ra));
}

TEST_F(RecordSets, RecordsTheUserMayNotReadAreNeitherListedNorLoaded)
{
    pvSetVar(vars, QStringLiteral("ids"), QStringLiteral("%1 %2  %3").arg(a).arg(secret).arg(b));
    selectRecords({secret, a});
    EXPECT_EQ(resolve(QStringLiteral("5 - ids")), (std::vector<int32_t>{a, secret, 0, b}));
    EXPECT_EQ(resolve(QStringLiteral("9 F %1").arg(hidden)), std::vector<int32_t>{secret});

    loginAs(guestUser);
    // A record the guest may not read disappears without a gap, whereas the blank entry still
    // keeps its 0. The positions of the result can therefore shift from one user to another.
    EXPECT_EQ(resolve(QStringLiteral("5 - ids")), (std::vector<int32_t>{a, 0, b}));
    EXPECT_TRUE(resolve(QStringLiteral("9 F %1").arg(hidden)).empty());
    EXPECT_EQ(resolve(QStringLiteral("0")), std::vector<int32_t>{a});

    std::vector<RecordData> records;
    int32_t count = 0;
    // The loader goes one step further than resolving: it also skips the 0, so records 0 and 1 are
    // a and b.
    pvRecSetToHeadersEx(QStringLiteral("5 - ids"), records, count, vars, RecordData{});
    ASSERT_EQ(count, 2);
    EXPECT_EQ(qeGetData(records[0], fName), QStringLiteral("a"));
    EXPECT_EQ(qeGetData(records[1], fName), QStringLiteral("b"));
    // The array has spare room beyond the two loaded records, so its size must not be taken for
    // their number.
    EXPECT_GE(records.size(), 11u);
    // Appending checks access too: for the guest, secret is not added and the count stays at 2.
    pvAppendRecHeader(secret, records, count);
    EXPECT_EQ(count, 2);
}

// The loader updates the progress display once per 100 records above 1,000 and leaves it to its
// caller to end (the record-set commands' tests check that they end it).
TEST_F(RecordSets, LoadingMoreThanAThousandRecordsLeavesTheDisplayToItsCaller)
{
    QStringList many;
    // Two records repeated in turn are enough, since repeated ids are kept and each one is loaded
    // and counted.
    for (int i = 0; i < 1500; ++i)
        many << QString::number(i % 2 ? a : b);
    pvSetVar(vars, QStringLiteral("ids"), many.join(u' '));
    double now = 1000;
    // Each reading moves the clock on by 1, so the test does not depend on how fast the loading
    // really is.
    setProgressClock([&now] { return now += 1; });

    std::vector<RecordData> records;
    int32_t count = 0;
    pvRecSetToHeadersEx(QStringLiteral("5 - ids"), records, count, vars, RecordData{});
    EXPECT_EQ(count, 1500);
    EXPECT_TRUE(gProgram.progressBusy);
    // The test is the caller here, so it has to end the display itself.
    resetProgress();
}

TEST_F(RecordSets, ListsOfLoadedRecordsByForm)
{
    gDatabase.curFolderRecs = {a, shop, b};
    gCurFolderRecCount = 3;
    std::vector<RecordData> records, items;
    int32_t count = 0, itemCount = 0;
    pvRecSetToHeaders(QStringLiteral("2"), records, count);
    ASSERT_EQ(count, 3);
    // Filtering keeps the order of the records: the shop between a and b is dropped.
    pvFilterHeadersByForm(itemForm, records, count, items, itemCount);
    ASSERT_EQ(itemCount, 2);
    EXPECT_EQ(items[0].Id, a);
    EXPECT_EQ(items[1].Id, b);

    ui::ComboBox combo;
    pvFillFormsOfRecsCombo(combo, records, count);
    // Three records give two entries, one per form, with the form's id as item data.
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Item"));
    EXPECT_EQ(combo.ItemData(1), shopForm);
    // The count decides, not the filled array: with 0 the earlier entries are replaced by a single
    // one with the data -1.
    pvFillFormsOfRecsCombo(combo, records, 0);
    ASSERT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.itemText(0), txGetText(507, 0));
    EXPECT_EQ(combo.ItemData(0), -1);
}

TEST_F(RecordSets, FolderReferences)
{
    gDatabase.curFolder.Id = below;
    pvSetVar(vars, QStringLiteral("target"), QString::number(shelf));
    // The third argument tells whether the number must be a folder: -1 demands one, 0 hands the
    // number back unchecked.
    int32_t required = -1, asIs = 0;
    // After the prefix vari comes the name of a variable, here target, whose value is the folder's
    // id.
    EXPECT_EQ(pvFolderIDFromPar(QStringLiteral("varitarget"), vars, required), shelf);
    EXPECT_EQ(pvFolderIDFromPar(QString::number(a), vars, required), below) << "not a folder: the current one";
    EXPECT_EQ(pvFolderIDFromPar(QString::number(a), vars, asIs), a);
    gDatabase.curFolder.Id = 0;
    // With no current folder to fall back on, an unusable reference gives -1.
    EXPECT_EQ(pvFolderIDFromPar(QStringLiteral("x"), vars, required), -1);
}
