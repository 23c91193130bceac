#include "store/FormFields.h"

#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"

namespace korva {

int32_t fieldIdInForm(int16_t formIndex, const QString& lowerName)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount || formIndex + 1 >= formSlots)
        return -1;
    const FormDef& form = formAt(formIndex);
    for (int i = 0; i < form.ElementCount && i < int(form.Elements.size()); ++i) {
        const ElementDef& e = form.Elements[size_t(i)];
        if (neElementHoldsData(e, false) && e.Name.toLower() == lowerName)
            return e.Id;
    }
    return -1;
}

} // namespace korva
