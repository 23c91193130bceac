// The "backup" action: a copy of the open database file.
#pragma once

#include <QDateTime>
#include <QString>

namespace korva {

struct ActionContext;

// The stamp put before the backup name's extension, numbers without leading zeros: "ndx" the
// date ("2024-3-5"), "nxx" none, anything else the date and time ("2024-3-5_9_7").
QString backupNameStamp(const QString& mode, const QDateTime& now);

// Copies the open database (used alone) to P1 with the stamp of P2 before its extension, or to
// the file the user picks when P1 names no existing folder. An existing target is replaced only
// after the user agrees, or without asking with P3 "alw"; P4 "nop" leaves out the closing
// message. Answers "0".
QString actBackup(ActionContext& context);

} // namespace korva
