#include "actions/commands/CommandGroups.h"

namespace korva {

void addVariableCommands(CommandMap&) { }

} // namespace korva
