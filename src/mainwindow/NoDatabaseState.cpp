/*
 * Records the state without a database as one log line.
 */
#include "mainwindow/NoDatabaseState.h"

#include "shell/Log.h"

namespace korva {

void suShowNoDatabaseState() { txWriteLogLine(QStringLiteral("No database open")); }

} // namespace korva
