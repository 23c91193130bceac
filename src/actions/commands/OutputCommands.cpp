/*
 * Enters the commands for the outside database, the special command and the one that saves a
 * record into the caller's command table under their script words.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/commands/OutsideDbCommands.h"
#include "actions/commands/SpecialCommand.h"

namespace korva {

void addOutputCommands(CommandMap& table)
{
    table.insert(QStringLiteral("export_start"), actExportStart);
    table.insert(QStringLiteral("export_sql"), actExportSql);
    table.insert(QStringLiteral("export_op"), actExportOp);
    table.insert(QStringLiteral("export_end"), actExportEnd);
    table.insert(QStringLiteral("special"), actSpecial);
    table.insert(QStringLiteral("saverec"), actSaveRecord);
}

} // namespace korva
