// The text output's state for the whole run, held by one object. Each group of members belongs to
// the module whose header is named above it.
#pragma once

#include "textout/TextOutputPresets.h"

namespace korva {

struct TextOutState {
    // textout/TextOutputPresets.h
    // The text-output kinds, indexed by kind number, and the built-in templates; read-only after
    // start-up.
    std::vector<TextOutputKind> textOutputKinds;
    std::vector<TextOutputPreset> textOutputPresets;
};

extern TextOutState gTextOutState;

} // namespace korva
