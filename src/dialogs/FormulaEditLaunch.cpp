#include "dialogs/FormulaEditLaunch.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/CodeForm.h"
#include "dialogs/ShownWindows.h"
#include "formula/FormulaCompiler.h"
#include "net/DbAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/TypedValues.h"
#include "store/UserRights.h"
#include "textout/TextFormulaForm.h"

#include <QRandomGenerator>
#include <QWidget>

#include <optional>

namespace korva {

namespace {

// Each opening writes a new text into the editor's actText, which runs its set-up.
QString freshSetUpText()
{
    static uint32_t openings = 0;
    return QStringLiteral("%1 %2").arg(++openings).arg(QRandomGenerator::global()->generate());
}

// The editor set up for the formula as its caller gives it; nullptr when the edit is refused
// (not local, not an administrator, or the editor already open), with their messages.
CodeForm* setUpEditor(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId)
{
    if (!netRequireLocal(false) || !neIsAdmin(true))
        return nullptr;
    if (const QWidget* editor = suShownWindow(QStringLiteral("CodeForm"))) {
        suMsgBox(glFillPlaceholder(txGetText(585, 0), editor->windowTitle()), MsgBoxOkOnly | MsgBoxExclamation);
        return nullptr;
    }
    CodeForm& editor = gCodeForm();
    editor.setTag(formula);
    editor.CodeElIDNow = elementId;
    editor.actText->setTag(QString::number(formIndex));
    editor.Label1->setTag(QString::number(mode));
    editor.actText->setText(freshSetUpText());
    return &editor;
}

// The editor's result as callers receive it: "" when the database was closed meanwhile, and a
// formula that is only a number as that number.
QString finishEdit(QString result)
{
    if (gDbClosed != 0)
        return {};
    CompiledFormula compiled;
    if (mathCheckFormula(neFormulaText(result), compiled).ErrCode == -1)
        result = mathConstantText(compiled, result);
    return result;
}

// What a refused or cancelled edit hands back: the caller's own value, "" when the database was
// closed meanwhile.
QString unedited(const QString& input) { return gDbClosed != 0 ? QString() : input; }

// The stored formula the editor's Ok (or the conversion) gave; nothing when the edit was refused
// or cancelled.
std::optional<QString> editFormula(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId,
    const QString& convertText)
{
    CodeForm* editor = setUpEditor(formula, mode, formIndex, elementId);
    if (!editor)
        return std::nullopt;
    if (!convertText.isEmpty()) {
        // Converted as the editor's Ok would, without showing it; a text that does not convert
        // leaves the formula as it was.
        editor->CodeText->setText(convertText);
        editor->ConvertCode(QStringLiteral("convert"));
        return editor->ConvertCodeErr.isEmpty() ? editor->Tag() : formula;
    }
    // The text-formula editor's variable menu inserts into the formula text at the caret.
    gTFForm().Init(QString(), formIndex >= 0 ? formIdAt(formIndex) : -1, QString());
    gTFForm().SetTextOutObj(*editor->CodeText, 0);
    editor->Show(true);
    if (editor->CancelButt->Tag() == u"1")
        return std::nullopt;
    return editor->Tag();
}

} // namespace

QString suEditFormula(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId,
    const QString& convertText)
{
    const std::optional<QString> edited = editFormula(formula, mode, formIndex, elementId, convertText);
    return edited ? finishEdit(*edited) : unedited(formula);
}

QString suConvertFormula(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId,
    const QString& conversionSwitch)
{
    CodeForm* editor = setUpEditor(formula, mode, formIndex, elementId);
    if (!editor)
        return formula;
    editor->ConvertCode(conversionSwitch);
    return finishEdit(editor->ConvertCodeErr.isEmpty() ? editor->Tag() : formula);
}

QString suEditStoredFormula(const QString& value, int16_t mode, int16_t formIndex, int32_t elementId)
{
    if (neIsFormulaValue(value))
        return suEditFormula(value, mode, formIndex, elementId);
    // The editor opens on the formula of the value's number; only its Ok changes the value.
    const QString number = glNormalizeNumText(cstr(val(value)), false);
    CompiledFormula compiled;
    mathCheckFormula(number, compiled);
    const std::optional<QString> edited
        = editFormula(neMakeFormulaValue(number, compiled), mode, formIndex, elementId, QString());
    return edited ? finishEdit(*edited) : unedited(value);
}

} // namespace korva
