/*
 * Keeps a form's default values in two lists matched by position, overwriting the first entry that
 * has the field's id and appending a pair when none has.
 */
#include "designer/model/FormDefaults.h"

#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

void ieSetFormulaText(int16_t formIndex, int32_t fieldId, const QString& text)
{
    if (formIndex < 0 || formIndex >= gFormCount || formIndex + 1 >= formSlots)
        return;
    FormDef& form = formAt(formIndex);
    const auto count = size_t(std::max<int16_t>(form.DefaultCount, 0));
    // The lists keep one entry beyond the count.
    form.DefaultFieldIds.resize(count + 1);
    form.DefaultTexts.resize(count + 1);
    for (size_t i = 0; i < count; ++i) {
        if (form.DefaultFieldIds[i] == fieldId) {
            form.DefaultTexts[i] = text;
            return;
        }
    }
    // With two entries, the pair fills spare place 2, the count becomes 3 and both lists grow to
    // 4.
    form.DefaultFieldIds[count] = fieldId;
    form.DefaultTexts[count] = text;
    form.DefaultCount = int16_t(count + 1);
    form.DefaultFieldIds.resize(count + 2);
    form.DefaultTexts.resize(count + 2);
}

} // namespace korva
