#include "shell/FormulaEditLaunch.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaDisplayText.h"
#include "net/DbAction.h"
#include "shell/InputBox.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/ProgramGlobals.h"
#include "shell/ShownWindows.h"
#include "store/FormulaValues.h"
#include "store/TypedValues.h"
#include "store/UserRights.h"

#include <QWidget>

namespace korva {

namespace {

// What the formula editor is handed before it is shown, and its Tag afterwards.
struct FormulaEditorInput {
    QString Tag;             // the stored formula value, in and out
    int32_t CodeElIDNow = 0; // the element the formula belongs to
    int16_t FormIndex = -1;
    int16_t Mode = 0;        // the caller's editor mode
};

// The editor's conversion of a display text into the stored value, without showing it.
void convertWithoutShowing(FormulaEditorInput& input, const QString& text)
{
    FormulaConversion conversion;
    conversion.Text = text;
    conversion.FormINow = input.FormIndex;
    conversion.Tag = input.Tag;
    convertFormulaText(conversion, QString());
    if (conversion.ConvertCodeErr.isEmpty() && !conversion.Tag.isEmpty())
        input.Tag = conversion.Tag;
}

// Stand-in: the formula editor window (with the text-formula editor serving its insertion
// menus) is not built yet. Until it is, the formula's text is edited in the input box and
// converted as the editor's Save does; only a text that converts replaces the formula.
void showFormulaEditor(FormulaEditorInput& input)
{
    const QString text = neFormulaText(input.Tag);
    const QString edited = suInputBox(txGetText(144, 1), text);
    if (gDialogCancelled == QStringLiteral("1") || edited == text)
        return;
    convertWithoutShowing(input, edited);
}

} // namespace

QString suEditFormula(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId,
    const QString& convertText)
{
    if (!netRequireLocal(false) || !neIsAdmin(true))
        return formula;
    if (const QWidget* editor = suShownWindow(QStringLiteral("CodeForm"))) {
        suMsgBox(glFillPlaceholder(txGetText(585, 0), editor->windowTitle()), MsgBoxOkOnly | MsgBoxExclamation);
        return formula;
    }
    FormulaEditorInput input{formula, elementId, formIndex, mode};
    if (!convertText.isEmpty())
        convertWithoutShowing(input, convertText);
    else
        showFormulaEditor(input);
    if (gDbClosed != 0)
        return {};
    CompiledFormula compiled;
    if (mathCheckFormula(neFormulaText(input.Tag), compiled).ErrCode == -1)
        input.Tag = mathConstantText(compiled, input.Tag);
    return input.Tag;
}

QString suEditStoredFormula(const QString& value, int16_t mode, int16_t formIndex, int32_t elementId)
{
    if (neIsFormulaValue(value))
        return suEditFormula(value, mode, formIndex, elementId);
    const QString number = glNormalizeNumText(cstr(val(value)), false);
    CompiledFormula compiled;
    mathCheckFormula(number, compiled);
    return suEditFormula(neMakeFormulaValue(number, compiled), mode, formIndex, elementId);
}

} // namespace korva
