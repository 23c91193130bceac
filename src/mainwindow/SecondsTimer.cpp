#include "mainwindow/SecondsTimer.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/VarFormat.h"
#include "common/WinFiles.h"
#include "exchange/ImportState.h"
#include "net/NetMode.h"
#include "shell/DesignerOpen.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/MonitorNotify.h"
#include "shell/MsgBox.h"
#include "shell/Paths.h"
#include "shell/ProgramGlobals.h"
#include "shell/Progress.h"
#include "store/BackupCopy.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/EngineStream.h"
#include "store/FileElements.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace korva {

namespace {

constexpr int16_t monitorHeartbeat = 77;
constexpr int rightWatchAttachments = 48;
constexpr int32_t defaultBackupMinutes = 60;
constexpr int32_t shortestBackupMinutes = 2;
constexpr int64_t minutesBeforeFirstBackup = 10000;

struct SecondsTimerState {
    std::function<QDateTime()> clock;
    // The latest backup attempt that made no copy, and its database: the next attempt waits a
    // period from it, while "rbackup_last" keeps the time of the last copy that exists.
    QString failedDbPath;
    std::optional<double> failedAt;
};

SecondsTimerState& timerState()
{
    static SecondsTimerState s;
    return s;
}

QDateTime tickNow()
{
    return timerState().clock ? timerState().clock() : QDateTime::currentDateTime();
}

double backupSerial(const QDateTime& time)
{
    const QDate d = time.date();
    return makeDateSerial(
        dayNumberFromDate(d.year(), d.month(), d.day()), time.time().msecsSinceStartOfDay() / 1000);
}

// Makes the copy at the target, or says why it was not made ("" when it was).
QString makeAutoBackupCopy(const QString& folder, const QString& target)
{
    if (folder.isEmpty())
        return glFillPlaceholder(txGetText(815, 4), ParGet(gDbHead.Params, QStringLiteral("rbackup_folder")));
    // A backup never replaces a file: the folder is the database's setting, not the user's choice.
    if (QFileInfo::exists(target))
        return glFillPlaceholder(txGetText(815, 5), target);
    if (!copyOpenDatabase(target))
        return glFillPlaceholder(txGetText(815, 3), target);
    return {};
}

} // namespace

void setSecondsTimerClock(std::function<QDateTime()> clock)
{
    timerState().clock = std::move(clock);
}

void resetSecondsTimer()
{
    timerState() = SecondsTimerState {};
}

int32_t autoBackupPeriod(const QString& dbParams)
{
    const int32_t minutes = ParGetNum(dbParams, QStringLiteral("rbackup_time"));
    // A period of 0 would copy the whole database every second.
    return minutes < shortestBackupMinutes ? defaultBackupMinutes : minutes;
}

QString autoBackupFileName(const QString& dbPath, const QDateTime& now)
{
    return glFileNameNoExt(dbPath) + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QLatin1Char('.')
        + glFileExt(dbPath);
}

QString autoBackupTimeText(const QDateTime& time)
{
    const double serial = backupSerial(time);
    return varFormatDate(serial, QStringLiteral("Short Date")) + QLatin1Char(' ')
        + varFormatDate(serial, QStringLiteral("Long Time"));
}

int64_t minutesSinceAutoBackup(const QString& lastBackup, const QDateTime& now)
{
    if (lastBackup.isEmpty())
        return minutesBeforeFirstBackup;
    const std::optional<double> last = readDateTime(lastBackup);
    if (!last)
        return minutesBeforeFirstBackup;
    return dateDiff(DateInterval::Minute, *last, backupSerial(now));
}

QString autoBackupFolder(const QString& dbParams, const QString& dbPath)
{
    if (ParGet(dbParams, QStringLiteral("rbackup_folder_use")) != QLatin1String("1"))
        return glFileDir(dbPath);
    QString folder = ParGet(dbParams, QStringLiteral("rbackup_folder"));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(folder);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !info.isDir() || !info.isWritable())
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

AutoBackupResult runAutoBackup(const QDateTime& now)
{
    if (ParGet(gDbHead.Params, QStringLiteral("rbackup")) != QLatin1String("1") || gNetMode == 2)
        return AutoBackupResult::Off;
    const QString previous = ParGet(gDbHead.Params, QStringLiteral("rbackup_last"));
    int64_t minutes = minutesSinceAutoBackup(previous, now);
    SecondsTimerState& s = timerState();
    if (s.failedAt && s.failedDbPath == gDbPath)
        minutes = std::min(minutes, dateDiff(DateInterval::Minute, *s.failedAt, backupSerial(now)));
    if (minutes < autoBackupPeriod(gDbHead.Params))
        return AutoBackupResult::NotDue;

    const QString folder = autoBackupFolder(gDbHead.Params, gDbPath);
    const QString target = folder + autoBackupFileName(gDbPath, now);
    // Written before the copy: the progress display lets other ticks run meanwhile.
    ParSet(gDbHead.Params, QStringLiteral("rbackup_last"), autoBackupTimeText(now));
    const QString failure = makeAutoBackupCopy(folder, target);
    if (failure.isEmpty()) {
        s.failedAt.reset();
        return AutoBackupResult::Made;
    }
    ParSet(gDbHead.Params, QStringLiteral("rbackup_last"), previous);
    s.failedDbPath = gDbPath;
    s.failedAt = backupSerial(now);
    txLogEvent(failure, QStringLiteral("error"));
    return AutoBackupResult::Failed;
}

void watchOpenedFiles()
{
    for (int slot = 0; slot < gOpenedFileCount; ++slot) {
        OpenedFile& entry = gOpenedFiles[size_t(slot)];
        // The element id means something only in the database the file came from.
        if (entry.DbPath != gDbPath || !QFileInfo::exists(entry.Path))
            continue;
        FileTimeParts parts;
        winGetFileTimeParts(entry.Path, parts);
        if (parts.Hour == entry.FileTime.Hour && parts.Minute == entry.FileTime.Minute
            && parts.Second == entry.FileTime.Second)
            continue;
        // Remembered before asking: the question lets other ticks run, and one write is asked once.
        entry.FileTime = parts;
        const QString path = entry.Path;
        int32_t elementId = entry.ElementId;
        if (!neIsFileElement(elementId) || !glCanReadFile(path))
            continue;
        if (suMsgBox(glFillPlaceholder(txGetText(1118, 0), path), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes)
            neFileElementOp(2, path, elementId, true);
    }
}

void secondsTimerTick()
{
    if (gDesignerOpen)
        return;
    suNotifyMonitor(monitorHeartbeat, QStringLiteral("Ok"));
    if (gDbClosed != 0 || gImportSourceOpen || gProgressShown)
        return;
    runAutoBackup(tickNow());
    suStatusMessageTick();
    if (!suHasRight(rightWatchAttachments))
        return;
    watchOpenedFiles();
}

} // namespace korva
