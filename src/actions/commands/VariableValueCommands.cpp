#include "actions/commands/VariableValueCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "actions/commands/ActionVariable.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "formula/FormulaFields.h"
#include "store/CompiledFormula.h"
#include "store/DateTimeText.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/TypedValues.h"

#include <QHash>

#include <memory>

namespace korva {

namespace {

// A text or formula written for another form than the context record's is reported; the
// command goes on all the same.
void reportOtherForm(const ActionContext& c)
{
    const int32_t formId = idFromText(c.Action.P[1]);
    if (formId != 0 && neFormExists(formId) && formId != formIdAt(c.FormIndex))
        pvLogScriptError(glFillPlaceholder(txGetText(1357, 1), formNameOfId(formId)));
}

// The compiled formula of a stored formula value kept as character codes. Scripts run the same
// few formulas over and over, so the formulas of stored formula values (which unpack alone,
// whatever the database) are kept by their codes; a plain number is read each time.
std::shared_ptr<const CompiledFormula> compiledFormulaOfCodes(const QString& codes)
{
    constexpr qsizetype keptFormulas = 64;
    static QHash<QString, std::shared_ptr<const CompiledFormula>> kept;
    if (const auto found = kept.constFind(codes); found != kept.cend())
        return *found;
    const QString value = suCharCodesToText(codes);
    auto formula = std::make_shared<const CompiledFormula>(neParseFormulaValue(value));
    if (neIsFormulaValue(value)) {
        if (kept.size() >= keptFormulas)
            kept.clear();
        kept.insert(codes, formula);
    }
    return formula;
}

QString formulaValue(const ActionContext& c, const QString& codes)
{
    return mathCalcFieldWithVars(c.Record, -1, *compiledFormulaOfCodes(codes), c.Vars);
}

} // namespace

QString actVarText(ActionContext& c)
{
    reportOtherForm(c);
    setActionVariable(c, c.expanded(2));
    return QStringLiteral("0");
}

QString actVarTextNoForm(ActionContext& c)
{
    setActionVariable(c, c.expanded(1));
    return QStringLiteral("0");
}

QString actVarFormula(ActionContext& c)
{
    reportOtherForm(c);
    setActionVariable(c, formulaValue(c, c.Action.P[2]));
    return QStringLiteral("0");
}

QString actVarFormulaNoForm(ActionContext& c)
{
    setActionVariable(c, formulaValue(c, c.Action.P[1]));
    return QStringLiteral("0");
}

} // namespace korva
