// The log file (switched on at start-up) and the rows of the log window.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace korva {

// Opens a new log file "korva_log_<yyyy-mm-dd hh_mm_ss>.txt" in the per-user data folder
// (mode 0600, never replacing another file) and writes "***LOG START". A failure leaves
// logging off without a message.
void txOpenLogFile();

// Writes "<time> <KIND padded to 12> <text>" CR LF while logging is on; an empty kind is
// written as "INFO".
void txWriteLogLine(const QString& text, const QString& kind = {});

// Writes "***LOG CLOSE", switches logging off and closes the file.
void txCloseLogFile();

bool loggingOn();
QString logFilePath();  // "" while logging is off

// The line as it goes into the file, without its line end.
QString formatLogLine(const QString& time, const QString& text, const QString& kind);

// One row of the log window.
struct LogRow {
    QDateTime time; // in UTC: taking the local time looks up the time zone every time
    QString kind;   // as the writer gave it; the window shows it in lower case
    QString text;
};

// Sends an event through the log link to the log window (every kind but "debug") and, for
// "error" and "warning" unless quiet, to the main window's notifications.
void txLogEvent(const QString& text, const QString& kind, bool quiet = false);

// What the log window keeps: the newest rows up to the limit, each text cut to its limit (a busy
// server logs every message it receives; a packed record can be large).
inline constexpr int logWindowRowLimit = 5000;
inline constexpr int logRowTextLimit = 1000;

// The log window's rows, oldest first: what the monitor window (netwindows/MonitorWindow.h)
// shows while it is loaded.
const QList<LogRow>& logWindowRows();
// Appends a row with the time of now, its text cut to logRowTextLimit characters and an ellipsis,
// and drops the oldest row past logWindowRowLimit; answers the new row.
const LogRow& addLogWindowRow(const QString& kind, const QString& text);
// Empties the rows, as the monitor window's unloading does.
void clearLogWindowRows();

// Shows the log window modeless, owned by the main window.
void suShowLogWindow();

// Closes the log file and empties the rows (tests, shutdown).
void resetLog();

} // namespace korva
