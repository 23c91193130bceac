// Selecting by rule set: the limit and its message, the running guard, missing rule sets,
// distinct values and the unsaved state of the context record.
#include "SelectFixture.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "query/QueryState.h"
#include "query/RecordSelection.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderCache.h"
#include "store/RuleSets.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Tests loop over both ways and expect the same ids in the same order from each, so a difference
// between the two evaluations shows up as a failure traced to its way.
constexpr SelectionWay bothWays[] = {SelectionWay::RecordByRecord, SelectionWay::Engine};

// number > limit, decided from stored values.
CompiledRuleSet numberAbove(const char* limit)
{
    // The condition is filled in by hand, so the selection is tested without the step that
    // compiles stored rules. One group with this one member is the whole set: numberAbove("2")
    // accepts 3 but not 2.
    CompiledCondition c;
    c.OperandKind = {operandField, operandNumber};
    c.OperandField = {numberField, 0};
    c.OperandText = {QString(), QString::fromLatin1(limit)};
    c.Operator = opGreater;
    c.CompareKind = compareNumeric;
    c.EngineCapable = true;
    CompiledRuleSet rules;
    rules.FormIndex = 0;
    rules.Ready = true;
    rules.Groups.resize(1);
    rules.Groups[0].Members = {c};
    return rules;
}

// Each test fills the folder Stock and then selects from it with hand-built conditions or a stored
// rule set. The limit, the running marks and the rule sets are global state, so they are put back
// around each test.
class RecordSelection : public SelectFixture {
protected:
    int32_t folder = 0;
    void SetUp() override
    {
        SelectFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        // A mark left by an earlier test would make a rule set with the same id count as running
        // and be refused.
        gQueryState.runningRuleSets.clear();
    }
    void TearDown() override
    {
        // One test lowers the limit to 3; without this reset, later selections in the same process
        // would be cut as well.
        gQueryState.selectionLimit = 200000;
        gDatabase.ruleSets.clear();
        gDatabase.ruleSetCount = 0;
        SelectFixture::TearDown();
    }
    // The rules are taken by value, so a temporary from numberAbove can be passed and each run
    // starts from a fresh set. Only the folder itself is searched, not its sub-folders.
    std::vector<int32_t> select(CompiledRuleSet rules, SelectionWay way, int32_t distinct = 0,
        const RecordData& context = RecordData{})
    {
        VarStore vars;
        std::vector<int32_t> ids;
        int32_t count = 0;
        selectCompiled(folder, false, rules, context, vars, true, distinct, count, ids, way);
        return ids;
    }
    // A rule set of the form in gRuleSets with the head rule only; answers its id.
    int32_t addRuleSet()
    {
        const int32_t id = frAddRuleSet(stockForm);
        // The list is indexed by position, not by id, so the id is looked up first. The name is
        // needed because the refusal message quotes it.
        gDatabase.ruleSets[size_t(frFindRuleSet(id))].Name = QStringLiteral("Stock rules");
        return id;
    }
};

TEST_F(RecordSelection, SubFoldersAreSearchedDepthFirstOnceEachWithoutHiddenOrClosedRecords)
{
    // folder: s / A: a1 a2 / A1: a11 (listed again under B) / Hidden: h1 / H1: h11 /
    // Closed (to the staff group): c1 / C1: c11 / B: b1
    const auto record = [](int32_t in) { return addListedRecord(in, {{numberField, "1"}}); };
    const int32_t s = record(folder);
    const int32_t a = addFolder(folder, QStringLiteral("A"));
    const int32_t a1 = record(a), a2 = record(a);
    const int32_t subA = addFolder(a, QStringLiteral("A1"));
    const int32_t a11 = record(subA);
    const int32_t hidden = addFolder(a, QStringLiteral("Hidden"), params({{"root_hide_sdk", "1"}}));
    // This id is not kept because no user gets the record, not even the administrator. The record
    // below it in H1 is still expected: hiding a folder leaves out its own records but does not
    // stop the descent.
    record(hidden);
    const int32_t h11 = record(addFolder(hidden, QStringLiteral("H1")));
    const int32_t closed = addFolder(folder, QStringLiteral("Closed"), params({{"!c", "1"}, {"5!g", "0"}}));
    const int32_t c1 = record(closed);
    const int32_t c11 = record(addFolder(closed, QStringLiteral("C1")));
    const int32_t b = addFolder(folder, QStringLiteral("B"));
    const int32_t b1 = record(b);
    // A1 now hangs under both A and B. The search reaches it through A first, so a11 stands before
    // the records of B and must not come a second time.
    changeFolder(b, [subA](FolderInfo& f) { addSubFolder(f, subA); });

    const std::vector<int32_t> everything{s, a1, a2, a11, h11, c1, c11, b1};
    // Ann misses c11 as well as c1, so closing a folder to her group also covers the folder below
    // it.
    const std::vector<int32_t> forStaff{s, a1, a2, a11, h11, b1};
    for (const bool cached : {true, false}) {
        for (const auto& [user, expected] : {std::pair{admin, everything}, std::pair{ann, forStaff}}) {
            loginAs(user);
            // Clearing comes after the login, so the search itself starts with an empty cache and
            // has to fetch the folders again; order and access must come out the same.
            if (!cached)
                clearFolderCache();
            SCOPED_TRACE(::testing::Message() << "cached " << cached << " user " << user);
            VarStore vars;
            std::vector<int32_t> ids;
            int32_t count = 0;
            CompiledRuleSet rules = numberAbove("0");
            selectCompiled(folder, true, rules, RecordData{}, vars, true, 0, count, ids, SelectionWay::Engine);
            EXPECT_EQ(ids, expected);
        }
    }
}

TEST_F(RecordSelection, AResultCutAtTheLimitSaysSoOnlyWhenRecordsWereLeftOut)
{
    std::vector<int32_t> ids;
    for (int i = 1; i <= 5; ++i)
        ids.push_back(addListedRecord(folder, {{numberField, QString::number(i)}}));
    gQueryState.selectionLimit = 3;
    // The number goes through the locale, as in the expected message, so the comparison does not
    // depend on the machine's digit format.
    const QString cut = glFillPlaceholder(txGetText(600, 2), QLocale().toString(3));
    for (const SelectionWay way : bothWays) {
        SCOPED_TRACE(int(way));
        // All five numbers exceed 0, so the first three in folder order are kept and exactly one
        // message appears.
        EXPECT_EQ(select(numberAbove("0"), way), (std::vector<int32_t>{ids[0], ids[1], ids[2]}));
        EXPECT_EQ(takeMessages(), QStringList{cut});
        // Only 3, 4 and 5 exceed 2. Three matches fill the limit of 3 without passing it, so the
        // message must depend on a further match and not on a full result.
        EXPECT_EQ(select(numberAbove("2"), way), (std::vector<int32_t>{ids[2], ids[3], ids[4]}));
        EXPECT_TRUE(takeMessages().isEmpty()) << "exactly at the limit nothing was left out";
    }
}

TEST_F(RecordSelection, DistinctKeepsTheFirstRecordOfEachValueEmptyAndChr8Included)
{
    // Issue: an empty value used to be "found" between two remembered values, and values
    // holding Chr(8) confused the check; the two ways disagreed.
    const QString chr8 = QStringLiteral("a\bb");
    // The value with Chr(8) comes before its parts a and b, so neither part may count as already
    // seen. The last value, ab, differs from it only by that character and must be kept too.
    const std::vector<int32_t> ids{addListedRecord(folder, {{numberField, "1"}}),
        addListedRecord(folder, {{numberField, "2"}, {textField, chr8}}), addListedRecord(folder, {{numberField, "3"}, {textField, "a"}}),
        addListedRecord(folder, {{numberField, "4"}, {textField, "b"}}), addListedRecord(folder, {{numberField, "5"}}),
        addListedRecord(folder, {{numberField, "6"}, {textField, chr8}}), addListedRecord(folder, {{numberField, "7"}, {textField, "ab"}})};
    for (const SelectionWay way : bothWays) {
        SCOPED_TRACE(int(way));
        // Dropped are ids[4], the second empty value, and ids[5], the second value with Chr(8).
        EXPECT_EQ(select(numberAbove("0"), way, textField), (std::vector<int32_t>{ids[0], ids[1], ids[2], ids[3], ids[6]}));
    }
}

TEST_F(RecordSelection, AnUnsavedContextRecordDecidesForItself)
{
    const int32_t low = addListedRecord(folder, {{numberField, "1"}});
    const int32_t high = addListedRecord(folder, {{numberField, "9"}});
    // Builds a context record that differs from its stored state: the number is replaced in memory
    // only, and Changed = -1 marks it as unsaved.
    const auto edited = [](int32_t id, const char* number) {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, false, true));
        int16_t position = -2;
        qePutData(record, numberField, QString::fromLatin1(number), position);
        record.Changed = -1;
        return record;
    };
    for (const SelectionWay way : bothWays) {
        SCOPED_TRACE(int(way));
        // Stored are 1 and 9. The edited 7 lets low pass although its stored 1 would fail, and it
        // comes after the stored match even though it was added first.
        EXPECT_EQ(select(numberAbove("5"), way, 0, edited(low, "7")), (std::vector<int32_t>{high, low}));
        // The edited 2 overrides the stored 9, so high drops out, and low fails with its stored 1.
        EXPECT_EQ(select(numberAbove("5"), way, 0, edited(high, "2")), std::vector<int32_t>{});
        RecordData saved = edited(high, "2");
        saved.Changed = 0;
        EXPECT_EQ(select(numberAbove("5"), way, 0, saved), std::vector<int32_t>{high}) << "stored state decides";
        ParSet(gDbHead.Params, QStringLiteral("v8mode"), QStringLiteral("1"));
        // With v8mode on, the unsaved 7 is ignored and low is judged by its stored 1.
        EXPECT_EQ(select(numberAbove("5"), way, 0, edited(low, "7")), std::vector<int32_t>{high});
        // Switched off inside the loop, because the next way starts again with expectations that
        // need the unsaved values to count.
        ParSet(gDbHead.Params, QStringLiteral("v8mode"), QStringLiteral("0"));
    }
}

TEST_F(RecordSelection, ARunningOrMissingRuleSetIsRefusedWithAMessageAndSelectsNothing)
{
    addListedRecord(folder, {{numberField, "1"}});
    const int32_t ruleSetId = addRuleSet();
    VarStore vars;
    // Stale values in ids and count show that the call replaces them instead of adding to them.
    std::vector<int32_t> ids{42};
    int32_t count = 7;

    // A set with only its head rule sets no condition, so the one record in the folder is
    // selected.
    EXPECT_TRUE(qeSelectByRuleSetId(folder, false, ruleSetId, RecordData{}, {}, count, ids, vars, true, false, 0));
    EXPECT_EQ(count, 1);
    // After a run the mark is set to 0 rather than removed, so an entry for the id does not by
    // itself mean that the set is running.
    EXPECT_EQ(ParGet(gQueryState.runningRuleSets, QString::number(ruleSetId)), QStringLiteral("0"));

    // Setting the mark by hand imitates a rule set that is started again while it is still being
    // evaluated.
    ParSet(gQueryState.runningRuleSets, QString::number(ruleSetId), QStringLiteral("1"));
    ids = {42};
    EXPECT_FALSE(qeSelectByRuleSetId(folder, false, ruleSetId, RecordData{}, {}, count, ids, vars, true, false, 0));
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(600, 1), QStringLiteral("Stock rules"))});

    // No rule set has the id 999. There is no name to quote, so the message carries the id, and
    // the outputs are emptied.
    EXPECT_FALSE(qeSelectByRuleSetId(folder, false, 999, RecordData{}, {}, count, ids, vars, true, false, 0));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(600, 3), 999)});
}

} // namespace
