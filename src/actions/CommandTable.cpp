/*
 * Lets each command group add its entries to one table in turn and returns the finished table by
 * value.
 */
#include "actions/CommandTable.h"

#include "actions/commands/CommandGroups.h"

namespace korva {

QHash<QString, ActionCommand> builtCommands()
{
    CommandMap table;
    addFileCommands(table);
    addVariableCommands(table);
    addRecordCommands(table);
    addFieldCommands(table);
    addFolderCommands(table);
    addDatabaseCommands(table);
    addOutputCommands(table);
    return table;
}

} // namespace korva
