/*
 * Translates list positions and field ids of the pseudo-fields into names, both lookups sharing
 * the index of specialFieldIds.
 */
#include "actions/SpecialFields.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"

#include <array>

namespace korva {

namespace {

// Their names are the texts of group 855 in this order.
constexpr std::array<int32_t, specialFieldCount> specialFieldIds = {
    -2, -3, -41, -51, -6, -5, -26, -25, -250, -251, -252, -253, -256};

constexpr int16_t specialFieldNames = 855;

} // namespace

void GetSpecialElByI(int16_t position, int32_t& fieldId, QString& name)
{
    if (position >= 0 && position < specialFieldCount)
        fieldId = specialFieldIds[size_t(position)];
    else
        suMsgBox(QStringLiteral("ERROR: GetSpecialElByI - to big index"));
    // Runs for a bad position too, after the message, so name is assigned in either case.
    name = txGetText(specialFieldNames, position);
}

QString glSpecialElName(int32_t fieldId)
{
    // The index found doubles as the text number: id -41 stands at index 2 and gets text 2.
    for (int16_t i = 0; i < specialFieldCount; ++i) {
        if (specialFieldIds[size_t(i)] == fieldId)
            return txGetText(specialFieldNames, i);
    }
    return {};
}

} // namespace korva
