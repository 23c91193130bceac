#include "actions/ActionsState.h"

namespace korva {

ActionsState gActionsState;

} // namespace korva
