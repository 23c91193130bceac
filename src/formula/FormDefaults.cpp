#include "formula/FormDefaults.h"

#include "store/FormDef.h"

#include <algorithm>
#include <cstdint>

namespace korva {

namespace {

// The entries in use: the count, as far as both lists reach.
size_t defaultEntries(const FormDef& form)
{
    return std::min({ size_t(std::max<int16_t>(form.DefaultCount, 0)), form.DefaultFieldIds.size(),
        form.DefaultTexts.size() });
}

} // namespace

QString ieGetFormulaText(const FormDef& form, int32_t fieldId)
{
    const size_t count = defaultEntries(form);
    for (size_t i = 0; i < count; ++i)
        if (form.DefaultFieldIds[i] == fieldId)
            return form.DefaultTexts[i];
    return {};
}

void ieSetFormulaText(FormDef& form, int32_t fieldId, const QString& text)
{
    const size_t count = defaultEntries(form);
    for (size_t i = 0; i < count; ++i) {
        if (form.DefaultFieldIds[i] == fieldId) {
            form.DefaultTexts[i] = text;
            return;
        }
    }
    if (count >= size_t(INT16_MAX))
        return; // the stored count is 16-bit
    // The stored lists keep one entry beyond the count.
    form.DefaultFieldIds.resize(count + 2);
    form.DefaultTexts.resize(count + 2);
    form.DefaultFieldIds[count] = fieldId;
    form.DefaultTexts[count] = text;
    form.DefaultFieldIds[count + 1] = 0;
    form.DefaultTexts[count + 1].clear();
    form.DefaultCount = int16_t(count + 1);
}

} // namespace korva
