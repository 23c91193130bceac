// The command line: the database to open, start-up switches, login, port and monitor values.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int32_t defaultSharingPort = 6420;

extern QString gCommandLine;   // the command line without double quotes; the password value masked
extern QString gCmdDbPath;     // the database file to open, "" for none
extern QString gCmdUser;
extern QString gCmdPassword;   // from "-password:...#", else from KORVA_PASSWORD; never logged
extern int32_t gCmdPort;
extern int32_t gMonitorId;
extern int32_t gMonitorHwnd;
extern int16_t gCmdShare;      // -1 when "-share " was given

// Parses the program's arguments (joined by blanks) into the values above.
void suParseCommandLine();

// Parses the given command line (without the program's own name).
void parseCommandLineText(const QString& line);

// True when the switch occurs as a word of the command line (case-sensitive). A switch
// written with a trailing blank must be followed by one.
bool commandLineHas(const QString& commandLine, const QString& switchText);

// Runs the start-up commands "-empty ", "-test " and "-close " as the last step of start-up.
void suRunCommandLineActions();

// Puts the values back to their state before start-up.
void resetCommandLine();

} // namespace korva
