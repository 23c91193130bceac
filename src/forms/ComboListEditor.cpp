/*
 * Lets the user edit the stored list behind a combo and then brings the control up to date. The
 * edited text goes straight into the form's definition, so it holds for all records of the form.
 * The list picker's cancel mark carries the outcome from the editing step to the refill.
 */
#include "forms/ComboListEditor.h"

#include "actions/PickerCancelMark.h"
#include "base/LanguageTexts.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "dialogs/ListPicker.h"
#include "forms/ElementControls.h"
#include "forms/ElementSetup.h"
#include "forms/RecordFill.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordValues.h"

#include <QScopedValueRollback>

namespace korva {

void pvEditComboList(int16_t formIndex, int32_t fieldId, RecordData& record, QWidget* window)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    FormDef& form = formAt(formIndex);
    const int16_t elementIndex = frElementIndex(fieldId, form);
    if (elementIndex < 0)
        return;
    QString& params = form.Elements[size_t(elementIndex)].Params;
    // The mark starts out set, so an unknown combo_type, which has nothing to edit, leaves list
    // and control items as they are.
    setListPickerCancelMark(QStringLiteral("1"));
    QString listKey;
    QString label;
    switch (ParGetNum(params, QStringLiteral("combo_type"))) {
    case 0:
        listKey = QStringLiteral("liststr");
        label = txGetText(2650, 1);
        break;
    case 1: {
        // One list per value of the field the combo's list is chosen by.
        const QString baseValue = qeGetData(record, ParGetNum(params, QStringLiteral("base_on")));
        listKey = QStringLiteral("liststr_") + baseValue;
        label = txGetText(5490, 0) + QLatin1Char(' ') + baseValue;
        break;
    }
    case 2:
        // The items come from records, so there is no text to edit; clearing the mark still lets
        // the control be refilled below.
        setListPickerCancelMark(QString());
        break;
    default:
        break;
    }
    if (!listKey.isEmpty()) {
        const QString edited = suEditListText(ParGet(params, listKey), label);
        if (!listPickerCancelled())
            ParSet(params, listKey, edited);
    }
    // Refilling changes the control's selection. With the flag set elsComboClick returns at once,
    // so this is not taken for a choice by the user; the old flag value returns on leaving.
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    if (!window)
        return;
    if (!listPickerCancelled())
        frSetEl(window, formIndex, frGetElementObj(window, elementIndex), elementIndex, false);
    // Needed after a cancel too, because the combo still has the list-edit entry chosen.
    frShowFieldValue(window, record, formIndex, fieldId);
}

} // namespace korva
