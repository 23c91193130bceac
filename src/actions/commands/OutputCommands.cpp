#include "actions/commands/CommandGroups.h"

namespace korva {

void addOutputCommands(CommandMap&) { }

} // namespace korva
