#include "actions/commands/CommandGroups.h"

namespace korva {

void addDatabaseCommands(CommandMap&) { }

} // namespace korva
