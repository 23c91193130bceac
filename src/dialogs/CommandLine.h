// The command line: the database to open, start-up switches, login, port and monitor values.
#pragma once

#include "base/ProgramGlobals.h"

#include <QString>

#include <cstdint>

namespace korva {

// The values one command line gives, as the parser reads them.
struct CommandLineValues {
    QString line;      // the command line without double quotes, the password value masked
    QString dbPath;
    QString user;
    QString password;  // "" when the line gives none
    int32_t port = defaultSharingPort;
    int32_t monitorId = 0;
    int32_t monitorHwnd = 0;
    int16_t share = 0;
};

// Reads a command line (without the program's own name); sets no global.
CommandLineValues readCommandLine(const QString& line);

// The program's arguments (without its own name) joined by blanks: the command line as the
// parser reads it.
QString programCommandLine();

// Parses the program's arguments (joined by blanks) into the values above.
void suParseCommandLine();

// Parses the given command line (without the program's own name).
void parseCommandLineText(const QString& line);

// True when the switch occurs as a word of the command line (case-sensitive). A switch
// written with a trailing blank must be followed by one.
bool commandLineHas(const QString& commandLine, const QString& switchText);

// True when the command line gives a start-up command ("-empty ", "-test " or "-close ").
bool hasStartUpCommand();

// True when the start-up commands will end the run ("-test " or "-close ", not held back by
// "-empty " without a database): nobody is there to answer the start page.
bool startUpCommandEndsRun();

// Runs the start-up commands "-empty ", "-test " and "-close " as the last step of start-up.
void suRunCommandLineActions();

// Puts the values back to their state before start-up.
void resetCommandLine();

} // namespace korva
