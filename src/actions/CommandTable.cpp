#include "actions/CommandTable.h"

#include "actions/BackupCommand.h"

namespace korva {

QHash<QString, ActionCommand> builtCommands()
{
    return {
        {QStringLiteral("backup"), actBackup},
    };
}

} // namespace korva
