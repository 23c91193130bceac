/*
 * Fills combo controls with their items and turns clicks and Enter into stored field values.
 * frFillCombo puts a specially marked entry after the items of an extendable list; elsComboClick
 * recognises the mark and opens the list editor, while an ordinary item is stored in the record.
 * The event functions receive a control index and find the element, its control and its form
 * through comboElement. Both event handlers stay idle while gIgnoreControlEvents is set, so code
 * that changes a combo can keep them from reacting.
 */
#include "forms/ComboElements.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "forms/ComboItems.h"
#include "forms/ComboListEditor.h"
#include "forms/ElementControls.h"
#include "forms/ElementMenuCommands.h"
#include "forms/ElementOfControl.h"
#include "forms/FormWindowState.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Keys.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/NetMode.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"

namespace korva {

namespace {

// The entry is known by its item data and not by its text, which comes from the language texts and
// may change.
constexpr int32_t listEditEntry = 1; // the item data of the list-edit entry
constexpr int16_t addItemCommand = 0;

bool canExtend(const ElementDef& element)
{
    return ParGetNum(element.Params, QStringLiteral("canedit")) == 1;
}

// The combo element shown by the window's combo with that control index, with its control.
struct ComboElement {
    ui::ComboBox* combo = nullptr;
    const ElementDef* element = nullptr;
    int16_t formIndex = -1;
};

// A missing element leaves all three members at their defaults. A control that is no combo leaves
// just the combo null, so a caller that has tested the combo may use the element as well.
ComboElement comboElement(QWidget* window, int16_t controlIndex)
{
    ComboElement found;
    found.element = elementOfControl(window, ElCombo, controlIndex);
    if (!found.element)
        return found;
    found.combo = dynamic_cast<ui::ComboBox*>(frGetObj(window, ElCombo, controlIndex));
    found.formIndex = formWindowState(window).FormFormI;
    return found;
}

} // namespace

void frFillCombo(QWidget* window, int16_t formIndex, int16_t elementIndex, const RecordData& record)
{
    auto* combo = dynamic_cast<ui::ComboBox*>(frGetElementObj(window, elementIndex));
    if (!combo || formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
        return;
    QStringList items;
    int32_t count = 0;
    frGetComboItems(formIndex, elementIndex, record, items, count);
    combo->Clear();
    for (const QString& item : items)
        combo->AddItem(item);
    // Must come before the list-edit entry is added, or the count would never be 0 for an
    // extendable list. Such a list without items ends up with an empty item at index 0 and the
    // entry at index 1.
    if (combo->ListCount() == 0)
        combo->AddItem(QString());
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    if (canExtend(element)) {
        // Items of type 2 are texts of records and not a stored list, so the entry gets a
        // different caption.
        const bool recordTexts = ParGetNum(element.Params, QStringLiteral("combo_type")) == 2;
        combo->AddItem(txGetText(5465, recordTexts ? 1 : 0));
        combo->setItemData(combo->ListCount() - 1, listEditEntry);
    }
}

void elsComboClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    if (gIgnoreControlEvents || record.Id == -1)
        return;
    const ComboElement found = comboElement(window, controlIndex);
    if (!found.combo)
        return;
    const int32_t fieldId = found.element->Id;
    const int chosen = found.combo->ListIndex();
    // Has to be tested before the value is stored, or the entry's caption would become the field's
    // value. The editor puts the field's own value back into the control afterwards.
    if (chosen >= 0 && found.combo->ItemData(chosen) == listEditEntry) {
        pvEditComboList(found.formIndex, fieldId, record, window);
        return;
    }
    // With nothing chosen the index is -1 and the field is emptied. The change is passed on only
    // when qeSetData has accepted the value.
    if (qeSetData(record, fieldId, chosen >= 0 ? found.combo->List(chosen) : QString(), false, QString()))
        qeFieldChanged(window, record, fieldId, false);
}

void elsComboKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode)
{
    if (gIgnoreControlEvents || keyCode != ui::vk::Return)
        return;
    const ComboElement found = comboElement(window, controlIndex);
    if (found.element && canExtend(*found.element))
        elsRunMenuCommand(QString::number(controlIndex), window, record, addItemCommand);
}

void addComboItem(QWidget* window, RecordData& record, int16_t controlIndex)
{
    const ComboElement found = comboElement(window, controlIndex);
    // Checked before the question, so that the user is not asked for a text that could not be
    // stored.
    if (!found.combo || !qeCanEditRecord(record, false))
        return;
    const QString answer = suInputBox(txGetText(207, 2), QString());
    if (answer.isEmpty())
        return;
    ui::ComboBox& combo = *found.combo;
    // The comparison is exact, and it also covers the caption of the list-edit entry.
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.List(i) == answer)
            return;
    // The list is part of the form's definition: a shared database's clients each hold their
    // own copy of it, so there the new item is kept only as the record's value.
    if (gNetMode == 0) {
        FormDef& form = formAt(found.formIndex);
        // comboElement gives read access only, so the element's index is recovered from its
        // address: the fourth element of the vector gives 3. This needs found.element to point
        // into the Elements of this same form.
        QString& params = form.Elements[size_t(found.element - form.Elements.data())].Params;
        // The stored list "A", CR LF, "B" with the answer "C" becomes "A", CR LF, "B", CR LF, "C",
        // the shape frSplitList takes apart.
        ParSet(params, QStringLiteral("liststr"),
            ParGet(params, QStringLiteral("liststr")) + QStringLiteral("\r\n") + answer);
    }
    combo.AddItem(answer);
    const QString wanted = trimBlanks(answer);
    // The item is looked up by its text, so the choice does not depend on where AddItem placed it.
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (trimBlanks(combo.List(i)) == wanted) {
            combo.setListIndex(i);
            break;
        }
    }
    // The last step: a refusal has been told.
    (void)qeSetData(record, found.element->Id, answer, false, QString());
}

} // namespace korva
