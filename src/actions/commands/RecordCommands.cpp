#include "actions/commands/CommandGroups.h"

namespace korva {

void addRecordCommands(CommandMap&) { }

} // namespace korva
