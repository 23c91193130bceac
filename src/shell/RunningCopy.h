// One running copy of the program per user: a later start hands its command line to the copy
// that runs (which opens the database it names and comes to the front) and ends.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// A command line handed over by a later start, with the folder it was started in (a relative
// database path is read from there).
struct HandedCommandLine {
    QString workingFolder;
    QString line;
};

using CommandLineHandler = std::function<void(const HandedCommandLine&)>;

// Takes the lock of the running copy in the folder. When another live copy holds it, sends
// it the command line and answers true: this copy should end. Otherwise this copy becomes the
// running one and the answer is false: later starts get their answer at once, and their command
// lines reach the handler from takeHandedCommandLines() on, one at a time, on the event loop. A
// running copy that does not answer is logged and this copy starts on its own.
bool handOverToRunningCopy(const QString& folder, const QString& commandLine, CommandLineHandler handler);

// The start-up has ended: the command lines handed over so far, and those to come, go to the
// handler in the order they came.
void takeHandedCommandLines();

// Gives the lock up and stops listening: a start from now on runs on its own.
void releaseRunningCopy();

} // namespace korva
