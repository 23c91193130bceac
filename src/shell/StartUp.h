// The program's start: every subsystem brought up in its order, the database of the command
// line opened, the main window and the start page shown.
#pragma once

#include <QString>

namespace korva {

// Runs the start-up sequence; the program then lives on the main window's events. False when
// the program is to end at once: its command line went to the copy of the program that runs.
bool suMain();

// Opens the task wizard at its start page. The word names the occasion ("welcome" at start-up,
// "start" from the Help menu) and changes nothing shown; the answer is always "".
QString suShowStartScreen(const QString& word);

// Opens the database named on the command line (gCmdDbPath) with its login, and serves it when
// the command line asks; the monitor hears of each. A file that cannot be opened gets its
// message and leaves the program without a database. A sharing server's address ("host::port")
// connects to that server as its client.
void openCommandLineDatabase();

} // namespace korva
