// Script errors as the main window hears of them (pvLogScriptError, actions/ActionRunner.cpp):
// each is counted, and notified unless the caller holds them quiet.
#pragma once

#include <cstdint>

namespace korva {

struct ScriptErrorNotice {
    int32_t count = 0; // script errors logged so far
    bool quiet = false; // they go to the log without a notification
};

ScriptErrorNotice& scriptErrorNotice();

} // namespace korva
