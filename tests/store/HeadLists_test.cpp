#include "RecordsFixture.h"

#include "store/Timers.h"
#include "store/RuleSetDelete.h"
#include "store/RuleSets.h"
#include "store/ScriptInputRecord.h"

#include <QFileInfo>

namespace korva {
namespace {

class HeadListsTest : public testing::RecordsFixture {};

TEST_F(HeadListsTest, NewTimersTakeTheRaisedCounterAndTheDefaultPeriods)
{
    gTimers.clear();
    gTimerCount = 0;
    gNextTimerId = 1;
    EXPECT_EQ(frAddTimer(), 2);
    EXPECT_EQ(frAddTimer(), 3);
    ASSERT_EQ(gTimerCount, 2);
    EXPECT_EQ(gTimers.size(), 3u) << "one spare entry";
    const QString& timer = gTimers[1].Params;
    const struct {
        const char* key;
        const char* value;
    } defaults[] = {{"per", "1"}, {"per_sec", "10"}, {"per_day", "1"}, {"per_week", "1111100"}, {"per_time", "12:00:00"}};
    for (const auto& d : defaults)
        EXPECT_EQ(ParGet(timer, QLatin1String(d.key)), QLatin1String(d.value)) << d.key;
    EXPECT_EQ(frTimerIndex(3), 1);
    EXPECT_EQ(frTimerIndex(4), -1);
}

TEST_F(HeadListsTest, NewUserFunctionsTakeTheCounterBeforeRaisingIt)
{
    gUserFuncs.clear();
    gUserFuncCount = 0;
    gNextUserFuncId = 1;
    frAddUserFunction();
    EXPECT_EQ(gUserFuncs.size(), 7u) << "six free entries follow the new one";
    frAddUserFunction();
    ASSERT_EQ(gUserFuncCount, 2);
    EXPECT_EQ(gUserFuncs[0].Id, 1);
    EXPECT_EQ(gUserFuncs[1].Id, 2);
    EXPECT_EQ(gNextUserFuncId, 3);
    EXPECT_EQ(gUserFuncs.size(), 7u) << "four free entries were enough";
}

// The head stores both counts in 16 bits: one more would wrap to -32768 and the head written
// next would no longer open.
TEST_F(HeadListsTest, AFullTimerOrFunctionListTakesNoMoreAndSaysSo)
{
    gTimers.assign(size_t(headListLimit), TimerDef{});
    gTimerCount = headListLimit;
    gNextTimerId = 40000;
    gUserFuncs.assign(size_t(headListLimit), UserFunction{});
    gUserFuncCount = headListLimit;
    gNextUserFuncId = 40000;
    takeMessages();

    EXPECT_EQ(frAddTimer(), 0);
    EXPECT_FALSE(frAddUserFunction());
    EXPECT_EQ(gTimerCount, headListLimit);
    EXPECT_EQ(gNextTimerId, 40000);
    EXPECT_EQ(gUserFuncCount, headListLimit);
    EXPECT_EQ(gNextUserFuncId, 40000);
    EXPECT_EQ(takeMessages(), (QStringList{txGetText(2180, 2), txGetText(2202, 5)}));

    gTimerCount = headListLimit - 1;
    EXPECT_EQ(frAddTimer(), 40001) << "the last free place is still taken";
    EXPECT_EQ(gTimerCount, headListLimit);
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
    gRuleSets.assign(3, RuleSet{});
    gRuleSetCount = 0;
    const int32_t first = frAddRuleSet(1);
    const int32_t second = frAddRuleSet(1);
    gSavedQueryCount = 2;
    gSavedQueries[0] = SavedQuery{QStringLiteral("One"), 0, 1, first, 10, {}};
    gSavedQueries[1] = SavedQuery{QStringLiteral("Two"), 0, 1, second, 11, {}};

    frDeleteSavedQuery(0, false);
    EXPECT_EQ(gSavedQueryCount, 1);
    EXPECT_EQ(gSavedQueries[0].Name, "Two");
    ASSERT_EQ(gRuleSetCount, 1) << "its rule set went with it";
    EXPECT_EQ(gRuleSets[0].Id, second);

    takeMessages();
    frDeleteSavedQuery(0, false);
    EXPECT_EQ(gSavedQueryCount, 1);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1212, 2)});
    frDeleteSavedQuery(0, true);
    EXPECT_EQ(gSavedQueryCount, 0);
    EXPECT_EQ(gRuleSetCount, 0);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(HeadListsTest, DeletingAnUnknownRuleSetChangesNothing)
{
    gRuleSets.assign(3, RuleSet{});
    gRuleSetCount = 0;
    const int32_t id = frAddRuleSet(1);
    frDeleteRuleSet(id + 100);
    EXPECT_EQ(gRuleSetCount, 1);
}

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
    gNetMode = 0;
    EXPECT_EQ(probed, QFileInfo(path).absolutePath()) << "the volume of the database file";
}

TEST_F(HeadListsTest, FileSizeIsTheOpenFilesSize)
{
    EXPECT_GT(frDbFileSize(), 0.0);
}

TEST_F(HeadListsTest, StartUpResetEmptiesTheModuleLists)
{
    gRuleSets.assign(7, RuleSet{});
    gScriptInputRecord.PoolSlot = 4;
    frInitHeadLists();
    EXPECT_EQ(gRuleSets.size(), 3u);
    EXPECT_EQ(gScriptInputRecord.PoolSlot, -1);
}

} // namespace
} // namespace korva
