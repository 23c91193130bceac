#include "mainwindow/MainWindowSetup.h"

namespace korva {

// Stand-in: the window keeps its designed menus and captions.
void suInitMainWindow() {}

// Stand-in: the designed captions stay.
void suSetCaptions() {}

} // namespace korva
