#include "shell/DebugFrame.h"

namespace korva {

bool gDebugFrameShown = false;
bool gDebugFrameMinimized = false;

// Stand-in: the main window has no debug frame yet; only the state is kept.
void suShowDebugFrame(bool visible) { gDebugFrameShown = visible; }

// Stand-in: the main window has no debug frame yet; only the state is kept.
void suMinimizeDebugFrame(bool minimized)
{
    gDebugFrameShown = false;
    gDebugFrameMinimized = minimized;
}

} // namespace korva
