/*
 * Defines the shared view state, with every pane shown at start.
 */
#include "store/ViewSwitches.h"

namespace korva {

bool gShowFolderList = true;
bool gShowRecordList = true;
bool gShowResultPane = true;
bool gShowToolbar = true;
int32_t gFormAreaWidth = 2500;

} // namespace korva
