/*
 * Turns a field name into a field id within one form. suFieldIdByName cleans the name and settles
 * the reserved names, then fieldIdInForm searches the elements that hold data.
 */
#include "store/FormFields.h"

#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"

namespace korva {

int32_t fieldIdInForm(int16_t formIndex, const QString& lowerName)
{
    if (formIndex < 0 || formIndex >= gFormCount || formIndex + 1 >= formSlots)
        return -1;
    const FormDef& form = formAt(formIndex);
    for (int i = 0; i < form.ElementCount && i < int(form.Elements.size()); ++i) {
        const ElementDef& e = form.Elements[size_t(i)];
        if (neElementHoldsData(e, false) && e.Name.toLower() == lowerName)
            return e.Id;
    }
    return -1;
}

int32_t suFieldIdByName(int16_t formIndex, const QString& name)
{
    QString key = name;
    // Drops the first and the last character: [City] becomes City, while [] and a lone bracket
    // become the empty name.
    if (key.startsWith(u'[') || key.startsWith(u'|'))
        key = key.size() < 3 ? QString() : key.mid(1, key.size() - 2);
    key = key.toLower();
    // The reserved names are settled before the form is looked at, so they win over a field of the
    // same name and work with any form index.
    if (key == u"_id")
        return -7;
    if (key == u"_root id")
        return -8;
    if (key == u"_root")
        return -5;
    return fieldIdInForm(formIndex, key);
}

} // namespace korva
