#include "actions/commands/VariableValueCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/commands/ActionVariable.h"
#include "store/IdList.h"
#include "actions/ListTextPick.h"
#include "actions/ScriptVars.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/TextHelpers.h"
#include "store/DateTimeText.h"
#include "store/CompiledFormula.h"
#include "formula/FormulaFields.h"
#include "mainwindow/MainWindowCaptions.h"
#include "base/CharCodes.h"
#include "dialogs/DateChooser.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FontDialogs.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "dialogs/ListPicker.h"
#include "dialogs/RecordInputForm.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/TypedValues.h"

#include <QHash>

#include <memory>

namespace korva {

namespace {

const QString cancelAnswer = QStringLiteral("cancel");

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

// The chooser's filter form of a file mask: the mask describes itself.
QString openFileFilter(const QString& mask)
{
    if (mask.isEmpty())
        return QStringLiteral("*.*|*.*");
    return mask.contains(QLatin1Char('|')) ? mask : mask + QLatin1Char('|') + mask;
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

QString actVarDate(ActionContext& c)
{
    c.Action.P[1] = c.expanded(1);
    QString title = c.Action.P[3];
    suSetInputHelperTexts(title);
    QString day, month, year;
    if (const std::optional<double> proposed = isDateText(c.Action.P[1]) ? readDateTime(c.Action.P[1]) : std::nullopt) {
        day = QString::number(dateDay(*proposed));
        month = QString::number(dateMonth(*proposed));
        year = QString::number(dateYear(*proposed));
    }
    // No parts open the calendar on today.
    const PickedDate picked = suPickDate(day, month, year);
    QString standardTitle;
    suSetInputHelperTexts(standardTitle);
    setActionVariable(c, gChooserCancelled ? QString()
                                     : ieMakeDateText(QString::number(picked.Year), QString::number(picked.Month),
                                           QString::number(picked.Day)));
    return QStringLiteral("0");
}

QString actVarOpenFile(ActionContext& c)
{
    const QString path = suOpenFileDialog(openFileFilter(c.expandedTrimmed(2)), c.expanded(1), false, QString());
    setActionVariable(c, path == cancelAnswer ? QString() : path);
    return QStringLiteral("0");
}

QString actVarUserInput(ActionContext& c)
{
    const QString kind = c.sub(3);
    const QString prompt = c.expanded(1);
    const QString proposed = c.expanded(2);
    if (kind == QLatin1String("txt"))
        setActionVariable(c, suEditListText(proposed, prompt));
    else
        setActionVariable(c, suInputBox(prompt, proposed, kind == QLatin1String("pas")));
    return QStringLiteral("0");
}

QString actVarList(ActionContext& c)
{
    setActionVariable(c, pvPickFromList(c.expanded(1), c.expanded(2), c.Action.P[3]));
    return QStringLiteral("0");
}

QString actVarForm(ActionContext& c)
{
    // Not busy while the window shows, so that a script can close it.
    const bool busy = gActionBusy;
    gActionBusy = false;
    suRunRecordInputForm(idFromText(c.Action.P[1]), c.Action.P[0], c.Vars, c.expanded(2));
    gActionBusy = busy;
    return QStringLiteral("0");
}

} // namespace korva
