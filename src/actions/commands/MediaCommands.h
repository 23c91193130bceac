// The multimedia command strings the sound action sends ("OPEN ... ALIAS name", "PLAY name
// wait", "SETAUDIO name VOLUME TO 500", "CLOSE name"), carried out through Qt Multimedia.
// Understood: OPEN, PLAY (with "from", "to", "repeat", "wait"), STOP, PAUSE, RESUME, SEEK name TO
// START/END/ms, SETAUDIO name VOLUME TO 0..1000 (or AUDIO ALL ON/OFF) and CLOSE; other strings
// are logged and do nothing.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// Carries out one command string; true when it was understood and succeeded (an OPEN only when
// the file could be loaded for playing).
bool mciExecute(const QString& command);

// True when the system has an audio output.
bool audioOutputAvailable();
// Tests decide whether an audio output is there; an empty function asks the system again.
void setAudioOutputProbe(std::function<bool()> probe);

// Closes every opened sound (tests, program reset).
void closeAllMedia();

} // namespace korva
