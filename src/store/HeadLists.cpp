#include "store/HeadLists.h"

#include "store/Timers.h"
#include "common/ParamString.h"
#include "store/NetMode.h"
#include "platform/engine/Engine.h"
#include "platform/winapi/WinApi.h"
#include "store/RuleSetDelete.h"
#include "store/RuleSets.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/ScriptInputRecord.h"
#include "store/DbHead.h"
#include "common/TextHelpers.h"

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
    gRuleSets.assign(3, RuleSet{});
    gScriptInputRecord.PoolSlot = -1;
}

bool frCheckDiskSpace(bool)
{
    if (gNetMode == 2)
        return true;
    // The volume of the database file's folder (the whole path, not a drive letter).
    const QString folder = gDbPath.isEmpty() ? QString() : QFileInfo(gDbPath).absolutePath();
    const int64_t free = freeBytes(folder);
    if (free < 0 || free >= diskSpaceThreshold)
        return true;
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
    const int32_t count = std::min<int32_t>(gTimerCount, int32_t(gTimers.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (gTimers[size_t(i)].Id == timerId)
            return i;
    }
    return -1;
}

int32_t frAddTimer()
{
    if (gTimerCount >= headListLimit) {
        suMsgBox(txGetText(2180, 2), MsgBoxExclamation);
        return 0;
    }
    gTimers.resize(size_t(std::max<int16_t>(gTimerCount, 0)) + 2);
    ++gNextTimerId;
    TimerDef& timer = gTimers[size_t(gTimerCount)];
    timer = TimerDef{};
    timer.Id = gNextTimerId;
    ParSet(timer.Params, QStringLiteral("per"), QStringLiteral("1"));
    ParSet(timer.Params, QStringLiteral("per_sec"), QStringLiteral("10"));
    ParSet(timer.Params, QStringLiteral("per_day"), QStringLiteral("1"));
    ParSet(timer.Params, QStringLiteral("per_week"), QStringLiteral("1111100"));
    ParSet(timer.Params, QStringLiteral("per_time"), QStringLiteral("12:00:00"));
    ++gTimerCount;
    return timer.Id;
}

bool frAddUserFunction()
{
    if (gUserFuncCount >= headListLimit) {
        suMsgBox(txGetText(2202, 5), MsgBoxExclamation);
        return false;
    }
    const size_t count = size_t(std::max<int16_t>(gUserFuncCount, 0));
    if (gUserFuncs.size() < count + 4)
        gUserFuncs.resize(count + 7);
    UserFunction& function = gUserFuncs[count];
    function = UserFunction{};
    function.Id = gNextUserFuncId++;
    ++gUserFuncCount;
    return true;
}

void frDeleteTableStyle(int16_t index)
{
    DbHead& head = gDbHead;
    if (index < 0 || index >= head.TableStyleCount)
        return;
    for (int32_t later = index; later + 1 < head.TableStyleCount; ++later)
        head.TableStyles[size_t(later)] = head.TableStyles[size_t(later + 1)];
    head.TableStyles[size_t(head.TableStyleCount - 1)].clear();
    --head.TableStyleCount;
}

void frDeleteSavedQuery(int16_t index, bool force)
{
    if (index < 0 || index >= gSavedQueryCount)
        return;
    if (gSavedQueryCount == 1 && !force) {
        suMsgBox(txGetText(1212, 2), MsgBoxExclamation);
        return;
    }
    frDeleteRuleSet(gSavedQueries[size_t(index)].RuleSetId);
    for (int32_t later = index; later + 1 < gSavedQueryCount; ++later)
        gSavedQueries[size_t(later)] = gSavedQueries[size_t(later + 1)];
    gSavedQueries[size_t(gSavedQueryCount - 1)] = SavedQuery{};
    --gSavedQueryCount;
}

} // namespace korva
