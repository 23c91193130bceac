/*
 * Fills lists from the database's form definitions and ties each row to its form or element id
 * through ItemData, by which glSelectByItemData finds a row again. The fill functions remember the
 * wanted row while adding and select it at the end; without a match they make no selection.
 */
#include "dialogs/FormFieldLists.h"

#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

namespace korva {

void glFillFormsCombo(ListControl list, int32_t formId, bool append)
{
    if (!append)
        list.clear();
    int selected = -1;
    // The second test stops one short of formSlots: were that 100, the last index read would be
    // 98.
    for (int32_t i = 0; i < gDatabase.head.FormCount && i + 1 < formSlots; ++i) {
        const FormDef& form = formAt(i);
        if (form.Hidden != 0)
            continue;
        const int index = list.addItem(form.Name);
        list.setItemData(index, form.Id);
        if (form.Id == formId)
            selected = index;
    }
    if (selected >= 0)
        list.setListIndex(selected);
}

void glFillFieldsCombo(ListControl list, int32_t formId, bool onlyData, bool append, int32_t selectElementId,
    bool onlyNumbers, bool skipSystem)
{
    if (!append)
        list.clear();
    const int16_t formIndex = frFormIndex(formId);
    // The list has already been cleared here, so an unknown form leaves it empty unless appending.
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    int added = 0;
    int selected = -1;
    // Bounded by the stored count and by the elements really held, whichever is smaller.
    for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
        const ElementDef& element = form.Elements[size_t(i)];
        if (skipSystem && element.NoData != 0)
            continue;
        if (onlyData && !neElementHoldsData(element, false))
            continue;
        if (onlyNumbers) {
            const int type = qeValueType(formIndex, element.Id, true);
            if (type != vtNumber && type != vtFormula)
                continue;
        }
        // The position counts only the fields let through: if the second of three elements is left
        // out, the others go to rows 0 and 1, ahead of older entries.
        const int index = list.addItem(element.Name, added++);
        list.setItemData(index, element.Id);
        if (element.Id == selectElementId)
            selected = index;
    }
    if (selected >= 0)
        list.setListIndex(selected);
}

bool glSelectByItemData(ListControl list, int32_t data)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemData(i) == data) {
            list.setListIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace korva
