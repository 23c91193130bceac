// The special command: small sub-commands named by P1 (closing a record window from a script, a
// review pause for testing databases, a timed pause, reading a file's version number, committing
// the record ...), any other name handed to the edition hook.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ActionContext;

QString actSpecial(ActionContext& c);

// A sub-command of the special command; its answer is the command's.
using SpecialSubCommand = QString (*)(ActionContext&);
// Enters a sub-command under the name P1 gives; the window layer enters its own at start-up.
void registerSpecialCommand(const QString& name, SpecialSubCommand command);

// True, after telling the user, while a script waits for the answer of a review pause or pauses
// with window events let through: the database and the main window must not close under it.
bool pvRefuseCloseWhileScriptWaits();

// While one lives, the running script pauses with window events let through (a timed pause, a
// sound played to its end), and closing the database or the program is refused.
class ScriptPauseScope {
public:
    ScriptPauseScope();
    ~ScriptPauseScope();
    ScriptPauseScope(const ScriptPauseScope&) = delete;
    ScriptPauseScope& operator=(const ScriptPauseScope&) = delete;
};

// While one lives, a review pause waits for the user's answer with window events let through;
// closing the database or the program is refused.
class ReviewPauseScope {
public:
    ReviewPauseScope();
    ~ReviewPauseScope();
    ReviewPauseScope(const ReviewPauseScope&) = delete;
    ReviewPauseScope& operator=(const ReviewPauseScope&) = delete;
};

// Commits the context record, also when nothing changed ("saverec", and the special command's
// sub-command of that name).
QString actSaveRecord(ActionContext& c);

// The timed pause of a duration in ms: how many 500 ms steps it sleeps (counters 0, 500, ...
// up to the duration), and the progress value it shows after the step at a counter.
int64_t pauseStepCount(double duration);
double pauseProgressValue(double counter, double duration);

// The little-endian 32-bit number at byte 12 of the file; 0 when the file is missing or
// shorter than 16 bytes.
int32_t fileVersionNumber(const QString& path);

} // namespace korva
