// The font dialog and the colour chooser, each with its cancel flag.
#pragma once

#include "base/FontText.h"

#include <QString>

#include <cstdint>

namespace korva {

// True when the last colour (or date) choice was cancelled.
extern bool gChooserCancelled;

// The font the user chose, or the given font unchanged when cancelled.
FontSpec suPickFont(const FontSpec& font);
// The colour (0x00BBGGRR) the user chose, or the given colour unchanged when cancelled.
int32_t suPickColor(int32_t color);

} // namespace korva
