// Stand-in: until the formula editor window is built, the formula's text is edited in the input
// box, then converted and checked as the editor's Save does; only a formula that converts is
// kept.
#include "shell/FormulaEditLaunch.h"

#include "formula/FormulaDisplayText.h"
#include "shell/InputBox.h"
#include "shell/LanguageTexts.h"
#include "store/TypedValues.h"

namespace korva {

QString suEditStoredFormula(const QString& value, int16_t, int16_t formIndex, int16_t)
{
    const QString text = neIsFormulaValue(value) ? neFormulaText(value) : value;
    const QString edited = suInputBox(txGetText(144, 1), text);
    if (gDialogCancelled == QStringLiteral("1") || edited == text)
        return value;
    FormulaConversion conversion;
    conversion.Text = edited;
    conversion.FormINow = formIndex;
    convertFormulaText(conversion, QString());
    return conversion.ConvertCodeErr.isEmpty() && !conversion.Tag.isEmpty() ? conversion.Tag : value;
}

} // namespace korva
