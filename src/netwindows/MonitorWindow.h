// The monitor window's life and the program's log sink on screen: lines, the sharing clients and
// the database's activity log reach the window here. The window is loaded on first use and lives
// until the program unloads its windows; its log rows are kept as long as it is loaded.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

class NetForm;

// The text a log line shows: without the blanks around it, then without the line breaks at its
// start and end, then without blanks again. Nothing when the text is blank; a text of line
// breaks alone gives an empty line.
std::optional<QString> logLineText(const QString& text);
// One copied log row: ">", the time, the kind and the text separated by blanks, and CR LF.
QString copiedLogLine(const QString& time, const QString& kind, const QString& text);

// The one sink of log lines on screen: kept with the kind as given, shown in lower case.
void netAddLine(const QString& text, const QString& kind);
// Shows the database's activity log ("alog") again.
void refreshActivityLog();
// Shows the connected clients again.
void updateClientsList();
// Writes the client's last activity and message count into its row.
void netShowClientActivity(int32_t clientId);

// The monitor window, loaded (hidden) when it is not.
NetForm& netMonitor();
// The monitor window while it is loaded; nullptr otherwise.
NetForm* loadedNetMonitor();
// Shows the monitor window modeless over the main window; brings it up when it shows already.
void netShowMonitor();
// Unloads the monitor window and empties its log, as the program unloading its windows does.
void netUnloadMonitor();

} // namespace korva
