/*
 * Edits lists that are kept as a count beside storage that may be longer, so the count and not the
 * storage size tells which entries exist. Adding fills the slot at the count and then raises it;
 * deleting moves later entries down, clears the last one and lowers it. The changes are made in
 * memory only: nothing here writes the head. The disk space check takes its figure from a
 * replaceable probe.
 */
#include "store/HeadLists.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/winapi/WinApi.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/RuleSetDelete.h"
#include "store/RuleSets.h"
#include "store/ScriptInputRecord.h"
#include "store/Timers.h"

#include <QFileInfo>

namespace korva {

namespace {

std::function<int64_t(const QString&)> freeSpaceProbe;

int64_t freeBytes(const QString& folder)
{
    return freeSpaceProbe ? freeSpaceProbe(folder) : winapi::freeDiskSpace(folder);
}

} // namespace

void frInitHeadLists()
{
    // Replaces whatever the list held with three blank sets.
    gDatabase.ruleSets.assign(3, RuleSet{});
    gScriptInputRecord.PoolSlot = -1;
}

bool frCheckDiskSpace(bool)
{
    if (gNetMode == 2)
        return true;
    // The volume of the database file's folder (the whole path, not a drive letter).
    const QString folder
        = gDatabase.head.FilePath.isEmpty() ? QString() : QFileInfo(gDatabase.head.FilePath).absolutePath();
    const int64_t free = freeBytes(folder);
    if (free < 0 || free >= diskSpaceThreshold)
        return true;
    // The prompt gives the threshold in millions: 50000000 / 1000000 is 50.
    const QString prompt = glFillPlaceholder(txGetText(525, 1), int(diskSpaceThreshold / 1000000));
    return suMsgBox(prompt, MsgBoxYesNoCancel | MsgBoxExclamation, txGetText(525, 0)) == AnswerYes;
}

void setFreeSpaceProbe(std::function<int64_t(const QString&)> probe) { freeSpaceProbe = std::move(probe); }

double frDbFileSize()
{
    int64_t bytes = 0;
    engine::ffProGetFileSize(bytes);
    return double(bytes);
}

int32_t frTimerIndex(int32_t timerId)
{
    // Spare entries past the count are not searched, and a count above the storage size cannot
    // lead past its end.
    const int32_t count = std::min<int32_t>(gDatabase.timerCount, int32_t(gDatabase.timers.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (gDatabase.timers[size_t(i)].Id == timerId)
            return i;
    }
    return -1;
}

int32_t frAddTimer()
{
    if (gDatabase.timerCount >= headListLimit) {
        suMsgBox(txGetText(2180, 2), MsgBoxExclamation);
        return 0;
    }
    // With 5 timers the storage becomes 7 entries and the new timer takes index 5.
    gDatabase.timers.resize(size_t(std::max<int16_t>(gDatabase.timerCount, 0)) + 2);
    // A counter at 7 gives this timer id 8, while frAddUserFunction would give 7 and leave 8
    // behind.
    ++gDatabase.nextTimerId;
    TimerDef& timer = gDatabase.timers[size_t(gDatabase.timerCount)];
    timer = TimerDef{};
    timer.Id = gDatabase.nextTimerId;
    ParSet(timer.Params, QStringLiteral("per"), QStringLiteral("1"));
    ParSet(timer.Params, QStringLiteral("per_sec"), QStringLiteral("10"));
    ParSet(timer.Params, QStringLiteral("per_day"), QStringLiteral("1"));
    ParSet(timer.Params, QStringLiteral("per_week"), QStringLiteral("1111100"));
    ParSet(timer.Params, QStringLiteral("per_time"), QStringLiteral("12:00:00"));
    ++gDatabase.timerCount;
    return timer.Id;
}

bool frAddUserFunction()
{
    if (gDatabase.userFuncCount >= headListLimit) {
        suMsgBox(txGetText(2202, 5), MsgBoxExclamation);
        return false;
    }
    const size_t count = size_t(std::max<int16_t>(gDatabase.userFuncCount, 0));
    // Grows in steps: 4 functions in fewer than 8 slots make it 11.
    if (gDatabase.userFuncs.size() < count + 4)
        gDatabase.userFuncs.resize(count + 7);
    UserFunction& function = gDatabase.userFuncs[count];
    function = UserFunction{};
    function.Id = gDatabase.nextUserFuncId++;
    ++gDatabase.userFuncCount;
    return true;
}

void frDeleteTableStyle(int16_t index)
{
    DbHead& head = gDbHead;
    if (index < 0 || index >= head.TableStyleCount)
        return;
    // The order is kept: with 4 styles and index 1, styles 2 and 3 move to 1 and 2, and slot 3 is
    // cleared.
    for (int32_t later = index; later + 1 < head.TableStyleCount; ++later)
        head.TableStyles[size_t(later)] = head.TableStyles[size_t(later + 1)];
    head.TableStyles[size_t(head.TableStyleCount - 1)].clear();
    --head.TableStyleCount;
}

void frDeleteSavedQuery(int16_t index, bool force)
{
    if (index < 0 || index >= gDatabase.head.SavedQueryCount)
        return;
    if (gDatabase.head.SavedQueryCount == 1 && !force) {
        suMsgBox(txGetText(1212, 2), MsgBoxExclamation);
        return;
    }
    // The rule set goes first, because the move below overwrites the entry that holds its id.
    frDeleteRuleSet(gDatabase.head.SavedQueries[size_t(index)].RuleSetId);
    for (int32_t later = index; later + 1 < gDatabase.head.SavedQueryCount; ++later)
        gDatabase.head.SavedQueries[size_t(later)] = gDatabase.head.SavedQueries[size_t(later + 1)];
    gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount - 1)] = SavedQuery{};
    --gDatabase.head.SavedQueryCount;
}

} // namespace korva
