#include "shell/FormPick.h"

#include "store/FormLookups.h"

namespace korva {

int32_t suPickForm(int32_t currentFormId, const QString& title, const QString& label)
{
    // Stand-in: answers the current record type (the first one when none is current) without
    // showing the list, as the picker does when the database has a single record type.
    Q_UNUSED(title);
    Q_UNUSED(label);
    return neFormExists(currentFormId) ? currentFormId : formIdAt(0);
}

} // namespace korva
