// The commands of the action language that are built, by action code.
#pragma once

#include "actions/ActionExecutor.h"

#include <QHash>
#include <QString>

namespace korva {

// One entry per built command; the executor starts its table from it.
QHash<QString, ActionCommand> builtCommands();

} // namespace korva
