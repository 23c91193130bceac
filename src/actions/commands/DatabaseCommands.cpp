/*
 * Enters the backup, record link and attachment commands into the executor's table. Inserting
 * replaces an entry of the same code, so a code used by two groups would run the command entered
 * last.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/BackupCommand.h"
#include "actions/commands/AttachmentCommands.h"
#include "actions/commands/RecordLinkCommands.h"

#include <utility>

namespace korva {

void addDatabaseCommands(CommandMap& table)
{
    const std::pair<const char*, ActionCommand> commands[] = {
        {"backup", actBackup},
        {"links", actRecordLinks},
        {"attach", actAttachFiles},
        {"attach_create", actAttachNewFile},
        {"attach_del", actDeleteAttachments},
        {"attach_save", actSaveAttachments},
    };
    for (const auto& [code, command] : commands)
        table.insert(QString::fromLatin1(code), command);
}

} // namespace korva
