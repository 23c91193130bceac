/*
 * Enters the commands on field values and field links into the executor's table, keyed by the code
 * a script uses.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/commands/FieldLinkCommands.h"
#include "actions/commands/FieldValueCommands.h"

namespace korva {

void addFieldCommands(CommandMap& table)
{
    table.insert(QStringLiteral("formula"), actFormula);
    table.insert(QStringLiteral("textformula"), actTextFormula);
    table.insert(QStringLiteral("clearfield"), actClearField);
    table.insert(QStringLiteral("fieldimage"), actFieldImage);
    // Shares its handler with "fieldimage"; "fieldimage2" has one of its own.
    table.insert(QStringLiteral("fieldimage1"), actFieldImage);
    table.insert(QStringLiteral("fieldimage2"), actFieldImageOut);
    table.insert(QStringLiteral("var_root"), actVarRoot);
    table.insert(QStringLiteral("var_mmr"), actVarLinkedRecords);
    // Unlike "var_mmr", which only reads links into a variable, this one changes the record.
    table.insert(QStringLiteral("make_mmr"), actChangeFieldLinks);
    // Accepted and without effect.
    table.insert(QStringLiteral("dial"), [](ActionContext&) { return QStringLiteral("0"); });
}

} // namespace korva
