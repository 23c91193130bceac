/*
 * Holds the one definition of the state object its header declares.
 */
#include "mainwindow/MainWindowState.h"

namespace korva {

MainWindowState gMainWindowState;

} // namespace korva
