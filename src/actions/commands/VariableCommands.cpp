/*
 * Fills the command table it is given with the handlers of the user function and script variable
 * commands, each under its command name, so that a command is found by its text.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/commands/RecordSetVarCommands.h"
#include "actions/commands/UserFunctionCommands.h"
#include "actions/commands/VariableValueCommands.h"

namespace korva {

void addVariableCommands(CommandMap& table)
{
    // Arguments start at P2 here but at P3 for op_on_recs, so a function may declare at most four
    // parameters here and three there.
    table.insert(QStringLiteral("ufunction"), actUserFunction);
    table.insert(QStringLiteral("op_on_recs"), actUserFunctionOnRecords);

    table.insert(QStringLiteral("var_str"), actVarText);
    table.insert(QStringLiteral("var_strn"), actVarTextNoForm);
    table.insert(QStringLiteral("var_math"), actVarFormula);
    table.insert(QStringLiteral("var_mathn"), actVarFormulaNoForm);

    table.insert(QStringLiteral("var_rset_standart"), actVarRecordSet);
    table.insert(QStringLiteral("var_query"), actVarQuery);
    table.insert(QStringLiteral("var_rset_bool"), actVarRecordSetCombine);
    table.insert(QStringLiteral("var_rset_filter"), actVarRecordSetFilter);
    table.insert(QStringLiteral("var_rset_sort"), actVarRecordSetSort);
}

} // namespace korva
