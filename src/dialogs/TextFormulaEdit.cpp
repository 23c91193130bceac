/*
 * Runs the text formula editor modally on a text, then takes the result from the form's Tag and
 * the cancel mark from its cancel button, both before the form is unloaded.
 */
#include "dialogs/TextFormulaEdit.h"

#include "base/InputBox.h"
#include "base/Program.h"
#include "platform/ui/Button.h"
#include "textout/TextFormulaForm.h"

namespace korva {

QString suEditTextFormula(const QString& text, int32_t formId, const QString& comment)
{
    TFForm editor;
    editor.Init(text, formId, comment);
    editor.Show(true);
    const QString result = editor.Tag();
    gProgram.dialogCancelled = editor.CancelButt->Tag();
    editor.unload();
    return result;
}

} // namespace korva
