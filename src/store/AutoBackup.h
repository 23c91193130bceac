// The automatic backup copy of the open database (settings "rbackup*" of the database's
// parameter string): made by the main window's seconds timer when it is due, and when the
// database closes.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace korva {

// The period in minutes; a missing period, or one below 2 minutes, counts as 60.
int32_t autoBackupPeriod(const QString& dbParams);

// The copy's file name: the database file's name up to its first ".", the time stamp
// "yyyy-MM-dd_HH-mm", "." and the rest of the name ("stock.korva" gives
// "stock2024-05-01_13-45.korva"; a name without a dot stands whole on both sides).
QString autoBackupFileName(const QString& dbPath, const QDateTime& now);

// The stored form of a backup time ("rbackup_last"): the short date, a blank and the time, in
// the user's forms.
QString autoBackupTimeText(const QDateTime& time);

// Minute boundaries between the stored time of the last backup and now; 10000 before the first
// backup and when the stored text names no time.
int64_t minutesSinceAutoBackup(const QString& lastBackup, const QDateTime& now);

// The folder the copy goes to, ending in "/": the database's backup folder when it is to be
// used, else the database file's folder. "" when the backup folder is not an existing folder,
// named by a full path, that the program may write to.
QString autoBackupFolder(const QString& dbParams, const QString& dbPath);

enum class AutoBackupResult { Off, NotDue, Made, Failed };

// Makes the backup copy when it is switched on and due. A copy that is not made (an unusable
// folder, a file of that name already there, a failed copy) is logged and shown among the
// notifications, and "rbackup_last" keeps the time of the last copy that was made; the next
// attempt comes one period later.
[[nodiscard]] AutoBackupResult runAutoBackup(const QDateTime& now);

// While held, the copy is never due: the backup settings are being edited, and a copy made
// meanwhile could go to a folder the user is about to change.
void holdAutoBackup(bool held);

// Forgets the failed backup attempts and releases a hold.
void resetAutoBackup();

} // namespace korva
