#include "actions/commands/CommandGroups.h"

namespace korva {

void addFolderCommands(CommandMap&) { }

} // namespace korva
