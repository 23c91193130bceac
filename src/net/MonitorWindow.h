// The monitor window: the program's log on screen, the sharing clients, the database's activity
// log and the failed mails.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The one sink of log lines on screen (kind in any case; shown in lower case).
void netAddLine(const QString& text, const QString& kind);
// Shows the database's activity log ("alog") again.
void refreshActivityLog();
// Shows the connected clients and the records they hold again.
void updateClientsList();
// Writes the client's last activity and message count into its row.
void netShowClientActivity(int32_t clientId);

} // namespace korva
