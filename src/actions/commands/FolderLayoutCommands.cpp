/*
 * Ties the script words of the folder commands to their functions in the caller's command table;
 * no command runs here.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/commands/FolderActions.h"

namespace korva {

void addFolderCommands(CommandMap& table)
{
    table.insert(QStringLiteral("selroot"), actSelectFolder);
    table.insert(QStringLiteral("addroot"), actAddFolder);
    table.insert(QStringLiteral("delroot"), actDeleteFolder);
    table.insert(QStringLiteral("moveroot"), actMoveFolder);
    table.insert(QStringLiteral("nameroot"), actRenameFolder);
}

} // namespace korva
