// The replay of an update file's recorded answers through the wizard's import page, on a wizard
// window that is never shown.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct UpdateReplay {
    int32_t steps = 0;    // import button presses run
    bool complete = false; // the source was taken and every recorded press ran
};

// Takes the update file as the import source (a backup copy of the open database is made
// without asking) and runs the recorded presses of gAnswers in order; each press takes the
// answers recorded after it. A recorded answer where a press was expected stops the replay with
// a message. The import session is ended however the replay ends.
UpdateReplay wizReplayUpdate(const QString& updatePath);

} // namespace korva
