#include "dialogs/FormFieldLists.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

#include <array>

namespace korva {

namespace {

// Their names are the texts of group 855 in this order.
constexpr std::array<int32_t, specialFieldCount> specialFieldIds = {
    -2, -3, -41, -51, -6, -5, -26, -25, -250, -251, -252, -253, -256};

constexpr int16_t specialFieldNames = 855;

} // namespace

void glFillFormsCombo(ListControl list, int32_t formId, bool append)
{
    if (!append)
        list.clear();
    int selected = -1;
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
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    int added = 0;
    int selected = -1;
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
        const int index = list.addItem(element.Name, added++);
        list.setItemData(index, element.Id);
        if (element.Id == selectElementId)
            selected = index;
    }
    if (selected >= 0)
        list.setListIndex(selected);
}

void GetSpecialElByI(int16_t position, int32_t& fieldId, QString& name)
{
    if (position >= 0 && position < specialFieldCount)
        fieldId = specialFieldIds[size_t(position)];
    else
        suMsgBox(QStringLiteral("ERROR: GetSpecialElByI - to big index"));
    name = txGetText(specialFieldNames, position);
}

QString glSpecialElName(int32_t fieldId)
{
    for (int16_t i = 0; i < specialFieldCount; ++i) {
        if (specialFieldIds[size_t(i)] == fieldId)
            return txGetText(specialFieldNames, i);
    }
    return {};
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
