// The "sound" action: plays, stops or drives one sound of scripts at a time.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// P1 the sound file (expanded); P2 "" or "asy" plays it, "sto" stops the sound, "set" sends P3
// (expanded) as a command string; P3 are further words of the open and play commands. Without
// an audio output a sound is not played and the log says so. Answers "0".
QString actSound(ActionContext& context);

// Stops and closes the sound of scripts, when one plays (also when the database closes).
void actStopSound();

} // namespace korva
