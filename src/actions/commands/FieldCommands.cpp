#include "actions/commands/CommandGroups.h"

namespace korva {

void addFieldCommands(CommandMap&) { }

} // namespace korva
