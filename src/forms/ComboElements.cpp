#include "forms/ComboElements.h"

#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "forms/ElementOfControl.h"
#include "platform/ui/ComboBox.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"

namespace korva {

// Stand-in: the items are the element's fixed list ("liststr", one item a line); lists built
// from records and from other fields come with the combo elements.
void frFillCombo(QWidget* window, int16_t formIndex, int16_t elementIndex, const RecordData&)
{
    auto* combo = dynamic_cast<ui::ComboBox*>(frGetElementObj(window, elementIndex));
    if (!combo)
        return;
    combo->Clear();
    const QString list
        = ParGet(formAt(formIndex).Elements[size_t(elementIndex)].Params, QStringLiteral("liststr"));
    for (const QString& item : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        combo->AddItem(item);
}

// Stand-in: the chosen item's text is stored and spread and the field's change events run; the
// list-edit entry (item data 1) opens no list editor yet and changes nothing.
void elsComboClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    if (gIgnoreControlEvents || record.Id == -1)
        return;
    auto* combo = dynamic_cast<ui::ComboBox*>(frGetObj(window, ElCombo, controlIndex));
    const ElementDef* element = elementOfControl(window, ElCombo, controlIndex);
    if (!combo || !element)
        return;
    const int chosen = combo->ListIndex();
    if (chosen >= 0 && combo->ItemData(chosen) == 1)
        return;
    const int32_t fieldId = element->Id;
    if (qeSetData(record, fieldId, chosen >= 0 ? combo->List(chosen) : QString(), false, QString()))
        qeFieldChanged(window, record, int16_t(fieldId), false);
}

// Stand-in: adding an item to the list comes with the combo elements; the key is left to the box.
void elsComboKeyPress(QWidget*, RecordData&, int16_t, int) { }

} // namespace korva
