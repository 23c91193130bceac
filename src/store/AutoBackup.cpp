/*
 * Decides whether the open database is due for a timed copy of its file, and makes that copy. The
 * settings and the time of the last copy come from the database's parameter string, while a failed
 * attempt is remembered only in memory, with the database it belongs to. runAutoBackup compares
 * the minutes passed with the period, then works out folder and file name and hands them to
 * makeAutoBackupCopy, whose returned text is empty on success and otherwise goes to the log.
 */
#include "store/AutoBackup.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/VarFormat.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace korva {

namespace {

constexpr int32_t defaultBackupMinutes = 60;
constexpr int32_t shortestBackupMinutes = 2;
constexpr int64_t minutesBeforeFirstBackup = 10000;

// The latest backup attempt that made no copy, and its database: the next attempt waits a
// period from it, while "rbackup_last" keeps the time of the last copy that exists.
struct AutoBackupState {
    QString failedDbPath;
    std::optional<double> failedAt;
    // A hold changes neither "rbackup_last" nor failedAt, so a copy that fell due meanwhile is
    // made at the first check after the release.
    bool held = false;
};

AutoBackupState& backupState()
{
    static AutoBackupState s;
    return s;
}

// The integer division drops the milliseconds: 13:45:30.900 gives second 49530 of the day.
double backupSerial(const QDateTime& time)
{
    const QDate d = time.date();
    return makeDateSerial(
        dayNumberFromDate(d.year(), d.month(), d.day()), time.time().msecsSinceStartOfDay() / 1000);
}

// Makes the copy at the target, or says why it was not made ("" when it was).
QString makeAutoBackupCopy(const QString& folder, const QString& target)
{
    // Tested first: without a folder the target is a bare file name, which would be looked up in
    // the program's current directory.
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

void resetAutoBackup()
{
    backupState() = AutoBackupState {};
}

void holdAutoBackup(bool held) { backupState().held = held; }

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
    // With one kind of slash the ending can be tested below: "D:\Backup" becomes "D:/Backup/".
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
    AutoBackupState& s = backupState();
    // The more recent of the last copy and the last failed attempt counts. With a period of 60, a
    // copy 300 minutes old and a failure 10 minutes ago give 10, so nothing is due yet. A failure
    // of another database is passed over.
    if (s.failedAt && s.failedDbPath == gDatabase.head.FilePath)
        minutes = std::min(minutes, dateDiff(DateInterval::Minute, *s.failedAt, backupSerial(now)));
    if (minutes < autoBackupPeriod(gDbHead.Params) || s.held)
        return AutoBackupResult::NotDue;

    const QString folder = autoBackupFolder(gDbHead.Params, gDatabase.head.FilePath);
    const QString target = folder + autoBackupFileName(gDatabase.head.FilePath, now);
    // Written before the copy: the progress display lets other ticks run meanwhile.
    ParSet(gDbHead.Params, QStringLiteral("rbackup_last"), autoBackupTimeText(now));
    const QString failure = makeAutoBackupCopy(folder, target);
    if (failure.isEmpty()) {
        // From here the new time in "rbackup_last" counts alone.
        s.failedAt.reset();
        return AutoBackupResult::Made;
    }
    // No copy exists for the time written above, so the earlier text returns, also when it was
    // empty; failedAt now makes the next attempt wait.
    ParSet(gDbHead.Params, QStringLiteral("rbackup_last"), previous);
    s.failedDbPath = gDatabase.head.FilePath;
    s.failedAt = backupSerial(now);
    txLogEvent(failure, QStringLiteral("error"));
    return AutoBackupResult::Failed;
}

} // namespace korva
