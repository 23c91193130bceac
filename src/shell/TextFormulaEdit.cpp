#include "shell/TextFormulaEdit.h"

namespace korva {

QString suEditTextFormula(const QString& text, int32_t formId, const QString& comment)
{
    // Stand-in: the text-formula editor is not built yet; the text is answered as given, as a
    // cancelled editor answers it, and callers edit it in their own boxes meanwhile.
    Q_UNUSED(formId);
    Q_UNUSED(comment);
    return text;
}

} // namespace korva
