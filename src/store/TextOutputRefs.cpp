/*
 * Writes and reads references such as "12*3", form 12 and its text output 3. The index lookups and
 * the validity test all go through neParseTextOutRef, so they agree on what a reference means.
 */
#include "store/TextOutputRefs.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

#include <cmath>

namespace korva {

namespace {

int32_t wholeNumber(const QString& text)
{
    const double value = roundHalfEven(mathSafeVal(text, false));
    // Tested before the cast, which is undefined for a double out of range; such a number reads as
    // 0.
    return std::fabs(value) < 2147483647.0 ? int32_t(value) : 0;
}

} // namespace

QString neTextOutRef(int32_t formId, int32_t textOutputId)
{
    return QString::number(formId) + u'*' + QString::number(textOutputId);
}

void neParseTextOutRef(const QString& reference, int32_t& formId, int32_t& index)
{
    formId = -1;
    index = -1;
    const qsizetype star = reference.indexOf(u'*');
    if (star < 1)
        return;
    // Set before the form is looked up, so the caller gets the id even when no such form exists.
    formId = wholeNumber(reference.left(star));
    const int32_t outputId = wholeNumber(reference.mid(star + 1));
    const int16_t formIndex = frFormIndex(formId);
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    for (int i = 0; i < form.TextOutputCount && i < int(form.TextOutputs.size()); ++i) {
        if (form.TextOutputs[size_t(i)].Id == outputId) {
            index = i;
            return;
        }
    }
}

int32_t neTextOutIndex(const QString& reference)
{
    int32_t formId = -1;
    int32_t index = -1;
    neParseTextOutRef(reference, formId, index);
    return index;
}

int32_t neTextOutFormIndex(const QString& reference)
{
    int32_t formId = -1;
    int32_t index = -1;
    neParseTextOutRef(reference, formId, index);
    // A reference without a usable star is answered here, so the placeholder -1 is not looked up
    // as a form id.
    return reference.indexOf(u'*') < 1 ? -1 : frFormIndex(formId);
}

bool neTextOutValid(const QString& reference) { return neTextOutIndex(reference) >= 0; }

} // namespace korva
