// The developers' debug frame of the main window: shown or hidden, whole or minimised.
#pragma once

namespace korva {

extern bool gDebugFrameShown;      // the main window keeps the frame in front while set
extern bool gDebugFrameMinimized;

// Shows or hides the frame.
void suShowDebugFrame(bool visible);
// Puts the frame into its minimised or its whole form.
void suMinimizeDebugFrame(bool minimized);

} // namespace korva
