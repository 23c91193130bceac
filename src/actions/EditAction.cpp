/*
 * Defines the two globals that the action editing windows share.
 */
#include "actions/EditAction.h"

namespace korva {

ActionLine gEditAction;
VarNameLists gActionEditVarNames;

} // namespace korva
