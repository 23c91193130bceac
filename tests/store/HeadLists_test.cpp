/*
 * Checks the lists kept with the database head: timers, user functions, table styles, saved
 * queries and rule sets, along with the disk space question and the start-up reset. The tests set
 * the global lists and their counts directly, call one operation and read the globals back. A list
 * may hold more entries than are in use, so its count and its size are checked apart. Messages are
 * gathered by the fixture, and takeMessages empties them, so it is called before a step whose
 * messages matter.
 */
#include "RecordsFixture.h"

#include "store/Database.h"
#include "store/RuleSetDelete.h"
#include "store/RuleSets.h"
#include "store/ScriptInputRecord.h"
#include "store/Timers.h"

#include <QFileInfo>

namespace korva {
namespace {

class HeadListsTest : public testing::RecordsFixture {};

// The timer counter holds the last id given: it is raised first and then used, so from 1 the new
// timers get 2 and 3. Lookup by id gives the position in the list, here 1 for id 3, and -1 for an
// id that is not there.
TEST_F(HeadListsTest, NewTimersTakeTheRaisedCounterAndTheDefaultPeriods)
{
    gDatabase.timers.clear();
    gDatabase.timerCount = 0;
    gDatabase.nextTimerId = 1;
    EXPECT_EQ(frAddTimer(), 2);
    EXPECT_EQ(frAddTimer(), 3);
    ASSERT_EQ(gDatabase.timerCount, 2);
    EXPECT_EQ(gDatabase.timers.size(), 3u) << "one spare entry";
    const QString& timer = gDatabase.timers[1].Params;
    const struct {
        const char* key;
        const char* value;
    } defaults[] = {{"per", "1"}, {"per_sec", "10"}, {"per_day", "1"}, {"per_week", "1111100"}, {"per_time", "12:00:00"}};
    for (const auto& d : defaults)
        EXPECT_EQ(ParGet(timer, QLatin1String(d.key)), QLatin1String(d.value)) << d.key;
    EXPECT_EQ(frTimerIndex(3), 1);
    EXPECT_EQ(frTimerIndex(4), -1);
}

// Here the counter holds the next free id, the opposite of the timers: from 1 the functions get 1
// and 2 and the counter ends at 3. Mixing the two up would give an id twice or skip one.
TEST_F(HeadListsTest, NewUserFunctionsTakeTheCounterBeforeRaisingIt)
{
    gDatabase.userFuncs.clear();
    gDatabase.userFuncCount = 0;
    gDatabase.nextUserFuncId = 1;
    EXPECT_TRUE(frAddUserFunction());
    // The list grows in steps, so the first function makes seven entries and the second one fits
    // without growing it.
    EXPECT_EQ(gDatabase.userFuncs.size(), 7u) << "six free entries follow the new one";
    EXPECT_TRUE(frAddUserFunction());
    ASSERT_EQ(gDatabase.userFuncCount, 2);
    EXPECT_EQ(gDatabase.userFuncs[0].Id, 1);
    EXPECT_EQ(gDatabase.userFuncs[1].Id, 2);
    EXPECT_EQ(gDatabase.nextUserFuncId, 3);
    EXPECT_EQ(gDatabase.userFuncs.size(), 7u) << "four free entries were enough";
}

// The head stores both counts in 16 bits: one more would wrap to -32768 and the head written
// next would no longer open.
TEST_F(HeadListsTest, AFullTimerOrFunctionListTakesNoMoreAndSaysSo)
{
    gDatabase.timers.assign(size_t(headListLimit), TimerDef{});
    gDatabase.timerCount = headListLimit;
    // The counters start far from any default, so it shows that a refused call leaves them alone
    // as well.
    gDatabase.nextTimerId = 40000;
    gDatabase.userFuncs.assign(size_t(headListLimit), UserFunction{});
    gDatabase.userFuncCount = headListLimit;
    gDatabase.nextUserFuncId = 40000;
    takeMessages();

    EXPECT_EQ(frAddTimer(), 0);
    EXPECT_FALSE(frAddUserFunction());
    EXPECT_EQ(gDatabase.timerCount, headListLimit);
    EXPECT_EQ(gDatabase.nextTimerId, 40000);
    EXPECT_EQ(gDatabase.userFuncCount, headListLimit);
    EXPECT_EQ(gDatabase.nextUserFuncId, 40000);
    EXPECT_EQ(takeMessages(), (QStringList{txGetText(2180, 2), txGetText(2202, 5)}));

    // Frees one place by the count alone. The refused calls did not use up an id, so the next
    // timer gets 40001.
    gDatabase.timerCount = headListLimit - 1;
    EXPECT_EQ(frAddTimer(), 40001) << "the last free place is still taken";
    EXPECT_EQ(gDatabase.timerCount, headListLimit);
}

TEST_F(HeadListsTest, DeletingATableStyleMovesTheLaterOnesDown)
{
    DbHead& head = gDbHead;
    head.TableStyleCount = 3;
    head.TableStyles[0] = QStringLiteral("a");
    head.TableStyles[1] = QStringLiteral("b");
    head.TableStyles[2] = QStringLiteral("c");
    frDeleteTableStyle(0);
    EXPECT_EQ(head.TableStyleCount, 2);
    EXPECT_EQ(head.TableStyles[0], "b");
    EXPECT_EQ(head.TableStyles[1], "c");
}

TEST_F(HeadListsTest, TheOnlySavedQueryStaysUnlessForced)
{
    // The three entries are only room. The count of 0 says that none is in use, and frAddRuleSet
    // starts from there.
    gDatabase.ruleSets.assign(3, RuleSet{});
    gDatabase.ruleSetCount = 0;
    const int32_t first = frAddRuleSet(1);
    const int32_t second = frAddRuleSet(1);
    gDatabase.head.SavedQueryCount = 2;
    // The fourth value ties the query to its rule set, so each of the two queries has a set of its
    // own that must go with it.
    gDatabase.head.SavedQueries[0] = SavedQuery{QStringLiteral("One"), 0, 1, first, 10, {}};
    gDatabase.head.SavedQueries[1] = SavedQuery{QStringLiteral("Two"), 0, 1, second, 11, {}};

    // Deleting the first entry moves "Two" to position 0, so the next calls use index 0 again.
    frDeleteSavedQuery(0, false);
    EXPECT_EQ(gDatabase.head.SavedQueryCount, 1);
    EXPECT_EQ(gDatabase.head.SavedQueries[0].Name, "Two");
    ASSERT_EQ(gDatabase.ruleSetCount, 1) << "its rule set went with it";
    EXPECT_EQ(gDatabase.ruleSets[0].Id, second);

    takeMessages();
    // One query is left now, so the unforced call is refused with a message and the forced one
    // below goes through silently.
    frDeleteSavedQuery(0, false);
    EXPECT_EQ(gDatabase.head.SavedQueryCount, 1);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1212, 2)});
    frDeleteSavedQuery(0, true);
    EXPECT_EQ(gDatabase.head.SavedQueryCount, 0);
    EXPECT_EQ(gDatabase.ruleSetCount, 0);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(HeadListsTest, DeletingAnUnknownRuleSetChangesNothing)
{
    gDatabase.ruleSets.assign(3, RuleSet{});
    gDatabase.ruleSetCount = 0;
    const int32_t id = frAddRuleSet(1);
    frDeleteRuleSet(id + 100);
    EXPECT_EQ(gDatabase.ruleSetCount, 1);
}

// The threshold is 50000000 bytes and that exact amount is enough; one byte less asks. A probe
// that answers -1 does not know the space, and this counts as enough. In net mode 2 even 1 free
// byte brings no question.
TEST_F(HeadListsTest, LowDiskSpaceAsksBelowTheThresholdOnly)
{
    QString probed;
    const struct {
        const char* name;
        int64_t free;
        int16_t netMode;
        bool asked;
        bool answer;
    } cases[] = {
        {"one byte short", 49999999, 0, true, false},
        {"just enough", 50000000, 0, false, true},
        {"space unknown", -1, 0, false, true},
        {"a client never asks", 1, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t free = c.free;
        setFreeSpaceProbe([&probed, free](const QString& folder) {
            probed = folder;
            return free;
        });
        gNetMode = c.netMode;
        takeMessages();
        EXPECT_EQ(frCheckDiskSpace(true), c.answer) << "quiet asks all the same; unattended it answers Cancel";
        EXPECT_EQ(takeMessages().size(), c.asked ? 1 : 0);
    }
    // The last case leaves client mode set, so it is put back here.
    gNetMode = 0;
    EXPECT_EQ(probed, QFileInfo(path).absolutePath()) << "the volume of the database file";
}

TEST_F(HeadListsTest, FileSizeIsTheOpenFilesSize)
{
    EXPECT_GT(frDbFileSize(), 0.0);
}

TEST_F(HeadListsTest, StartUpResetEmptiesTheModuleLists)
{
    gDatabase.ruleSets.assign(7, RuleSet{});
    // Both values differ from those of a fresh start, so the reset has to change them: 7 entries
    // become 3, and slot 4 becomes -1, which means none.
    gScriptInputRecord.PoolSlot = 4;
    frInitHeadLists();
    EXPECT_EQ(gDatabase.ruleSets.size(), 3u);
    EXPECT_EQ(gScriptInputRecord.PoolSlot, -1);
}

} // namespace
} // namespace korva
