#include "mainwindow/MainWindowSettings.h"

namespace korva {

// Stand-in: applies nothing; the window keeps its designed size.
void suApplyMainWindowSettings(bool) {}

// Stand-in: marks nothing.
void suCheckCharsetMenu() {}

// Stand-in: the recent-files items stay hidden.
void suUpdateRecentMenu() {}

} // namespace korva
