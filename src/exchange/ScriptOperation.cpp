#include "exchange/ScriptOperation.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionSecrets.h"
#include "actions/ActionsState.h"
#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "exchange/ConvertStatus.h"
#include "exchange/ExchangeState.h"
#include "exchange/IdFixing.h"
#include "store/ActionLine.h"
#include "store/RuleSets.h"

#include <vector>

namespace korva {

namespace {

const QString scriptActionCode = QStringLiteral("script");
// The catalogue's parameter type of a rule set in its text form.
constexpr int16_t ruleSetParamType = 161;

bool isScriptAction(const ActionLine& action) { return action.Code == scriptActionCode; }

void makeAssignedVarsGlobal(const QString& value)
{
    const ActionLine action = pvParseActionLine(value);
    if (isScriptAction(action)) {
        std::vector<ScriptLine> lines;
        if (!pvParseScript(action.P[0], lines))
            return;
        for (const ScriptLine& line : lines)
            if (line.Tip == ScriptLineKind::Action)
                makeAssignedVarsGlobal(line.Text);
    } else if (action.Code.startsWith(QLatin1String("var_"))) {
        pvMakeVarGlobal(action.P[0]);
    }
}

// The rule set written again in the current text form; a text that does not read whole (or
// holds nothing) stays as it is, so that no condition loses rules.
QString currentRuleText(const QString& text)
{
    // Fewer than three fields read as an empty set: no rule set to convert.
    if (text.count(QChar(5)) < 2)
        return text;
    RuleSet set;
    return frRuleSetFromText(set, text, false) ? frRuleSetToText(set) : text;
}

// An action line whose rule-set parameters are written again in the current form; other
// lines, and actions the catalogue does not know, stay as they are.
QString actionWithCurrentRules(const QString& text)
{
    ActionLine action = pvParseActionLine(text);
    if (action.Code.isEmpty())
        return text;
    const int16_t index = pvGetActionIndex(action.Code);
    if (index < 0 || size_t(index) >= gActionsState.actionCommands.size()
        || gActionsState.actionCommands[size_t(index)].Code != action.Code)
        return text;
    const ActionCommandDef& command = gActionsState.actionCommands[size_t(index)];
    bool changed = false;
    for (int p = 0; p < storedActionParams; ++p) {
        if (command.ParamType[size_t(p)] != ruleSetParamType)
            continue;
        const QString converted = currentRuleText(action.P[size_t(p)]);
        changed = changed || converted != action.P[size_t(p)];
        action.P[size_t(p)] = converted;
    }
    return changed ? pvBuildActionLine(action) : text;
}

QString scriptWithCurrentRules(const QString& value, const QString& key)
{
    ieShowConvertStatus(QStringLiteral("Converting script: ") + key + QStringLiteral(". Please wait..."));
    ActionLine action = pvParseActionLine(value);
    std::vector<ScriptLine> lines;
    if (!isScriptAction(action) || !pvParseScript(action.P[0], lines))
        return value;
    for (ScriptLine& line : lines) {
        if (line.Tip == ScriptLineKind::If || line.Tip == ScriptLineKind::ElseIf)
            line.Text = currentRuleText(line.Text);
        else if (line.Tip == ScriptLineKind::Action)
            line.Text = actionWithCurrentRules(line.Text);
    }
    action.P[0] = pvBuildScript(int32_t(lines.size()), lines);
    return pvBuildActionLine(action);
}

} // namespace

QString ieApplyScriptOp(const QString& mode, const QString& value, const QString& key, const QString& target, const QString& names)
{
    if (!target.isEmpty() && target != key)
        return value;
    if (mode == QLatin1String("delete_script"))
        return {};
    if (mode == QLatin1String("set_script"))
        return gExchangeState.scriptWalkText;
    // An imported script keeps no password in the clear.
    if (mode == QLatin1String("restore_relations"))
        return pvScriptWithoutClearSecrets(korvaImportRestoreAction(value), gExchangeState.scriptWalkSecretsMoved);
    if (mode == QLatin1String("move_secrets"))
        return pvScriptWithoutClearSecrets(value, gExchangeState.scriptWalkSecretsMoved);
    if (mode == QLatin1String("convert_rules_to_6"))
        return scriptWithCurrentRules(value, key);
    if (mode == QLatin1String("vars_to_global")) {
        makeAssignedVarsGlobal(value);
    } else if (mode == QLatin1String("generate_list")) {
        if (!value.isEmpty() && isScriptAction(pvParseActionLine(value)))
            gExchangeState.scriptWalkText += key + QChar(5);
    } else if (mode == QLatin1String("get_script")) {
        ActionLine action = pvParseActionLine(value);
        if (!names.isEmpty() && isScriptAction(action)) {
            action.P[1] = names;
            gExchangeState.scriptWalkText = pvBuildActionLine(action);
        } else {
            gExchangeState.scriptWalkText = value;
        }
    }
    return value;
}

} // namespace korva
