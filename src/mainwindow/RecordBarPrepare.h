// The record bar of the main window, prepared once per run.
#pragma once

#include <cstdint>

namespace korva {

// The colour of the record bar and its strip: the first user-button bar's colour 5 pixels down
// its left edge, or the strips' face colour while that bar has none.
int32_t recordBarColor();

// Draws the record-link strip's base bar and its image sheet (normal, hot and pressed rows of
// the attachments and links buttons) in the colour of the first user-button bar. Called the
// first time the main window enters its work mode in a run.
void pvPrepareRecordBar();

} // namespace korva
