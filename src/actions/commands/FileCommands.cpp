#include "actions/commands/CommandGroups.h"

namespace korva {

void addFileCommands(CommandMap&) { }

} // namespace korva
