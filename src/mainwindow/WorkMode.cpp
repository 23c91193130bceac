/*
 * Marks the database as open by setting gDbClosed to 0.
 */
#include "mainwindow/WorkMode.h"

#include "shell/ProgramGlobals.h"

namespace korva {

void suPrepareWorkMode() { gDbClosed = 0; }

} // namespace korva
