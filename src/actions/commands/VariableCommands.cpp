#include "actions/commands/CommandGroups.h"

#include "actions/commands/RecordSetVarCommands.h"
#include "actions/commands/UserFunctionCommands.h"
#include "actions/commands/VariableValueCommands.h"

namespace korva {

void addVariableCommands(CommandMap& table)
{
    table.insert(QStringLiteral("ufunction"), actUserFunction);
    table.insert(QStringLiteral("op_on_recs"), actUserFunctionOnRecords);

    table.insert(QStringLiteral("var_str"), actVarText);
    table.insert(QStringLiteral("var_strn"), actVarTextNoForm);
    table.insert(QStringLiteral("var_math"), actVarFormula);
    table.insert(QStringLiteral("var_mathn"), actVarFormulaNoForm);
    table.insert(QStringLiteral("var_date"), actVarDate);
    table.insert(QStringLiteral("var_openfile"), actVarOpenFile);
    table.insert(QStringLiteral("var_user"), actVarUserInput);
    table.insert(QStringLiteral("var_list"), actVarList);
    table.insert(QStringLiteral("var_form"), actVarForm);

    table.insert(QStringLiteral("var_rset_standart"), actVarRecordSet);
    table.insert(QStringLiteral("var_query"), actVarQuery);
    table.insert(QStringLiteral("var_rset_bool"), actVarRecordSetCombine);
    table.insert(QStringLiteral("var_rset_filter"), actVarRecordSetFilter);
    table.insert(QStringLiteral("var_rset_sort"), actVarRecordSetSort);
    table.insert(QStringLiteral("var_input_rset"), actVarInputRecordSet);
    table.insert(QStringLiteral("var_rset_inputx"), actVarInputRecordSetFromList);
    table.insert(QStringLiteral("var_rset_input"), actVarInputRecordSetPlain);
}

} // namespace korva
