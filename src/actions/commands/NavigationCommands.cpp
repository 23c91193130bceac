#include "actions/commands/CommandGroups.h"

namespace korva {

void addNavigationCommands(CommandMap&) { }

} // namespace korva
