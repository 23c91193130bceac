// The action being edited: the action-parameters dialog and the script editor work on it and
// leave their result in it, and the names of the calling script's variables that their
// variable menus offer meanwhile.
#pragma once

#include "store/ActionLine.h"
#include "actions/VarNameLists.h"

namespace korva {

extern ActionLine gEditAction;
extern VarNameLists gActionEditVarNames;

} // namespace korva
