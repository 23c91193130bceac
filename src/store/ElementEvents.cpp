/*
 * Reacts to changes and numbered events of form elements by reading settings from the element's
 * parameter text and handing actions to the script link. A change takes its form from the record,
 * an element event from the window. Both stop early when that form index is out of range.
 */
#include "store/ElementEvents.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/TypedValues.h"
#include "store/UniqueValues.h"
#include "store/ValueType.h"
#include "store/VarStore.h"

#include <cmath>

namespace korva {

namespace {

// The last slot is refused as well: the index must stay below formSlots - 1.
bool knownForm(int32_t formIndex) { return formIndex >= 0 && formIndex + 1 < formSlots; }

} // namespace

void qeFieldChanged(QWidget* window, RecordData& record, int32_t fieldId, bool nested)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (!knownForm(formIndex))
        return;
    const ElementDef element = frGetElement(fieldId, formAt(formIndex));

    // Rule 0 or an absent rule skips the check; 2 passes true as the last argument, other positive
    // rules false. A duplicate is reported and flagged, but the value stays and the action below
    // still runs.
    const int32_t uniqueRule = ParGetNum(element.Params, QStringLiteral("sys_unique"));
    if (uniqueRule > 0) {
        const bool unique = qeIsValueUnique(record, fieldId, uniqueRule == 2);
        if (!unique)
            suMsgBox(glFillPlaceholder(txGetText(5330, 2), element.Name), MsgBoxExclamation);
        // A unique value writes an empty text, which clears the flag an earlier duplicate left.
        ParSet(gDatabase.uniqueFlags, uniqueFlagKey(record.Id, fieldId),
            unique ? QString() : QStringLiteral("1"));
    }

    const QString action = ParGet(element.Params, QStringLiteral("onchange"));
    if (mathSafeVal(ParGet(element.Params, QStringLiteral("onchange_use")), true) == 1 && neIsActionScript(action)) {
        // The old value is read before the action runs and remembered anew only afterwards; the
        // other order would hand the script the new value as "old_value".
        VarStore vars;
        scriptLink().setVar(vars, QStringLiteral("old_value"),
            recordViewLink().shownOldValue(window, fieldId));
        scriptLink().runActionLine(action, record, window, vars, false, nested);
        recordViewLink().rememberOldValue(window, record, formIndex, fieldId);
    }
    recordViewLink().drawFormTabs(window, record);
}

bool qeRunElementEvent(QWidget* window, RecordData& record, int32_t elementId, int32_t eventNumber, bool nested)
{
    const int16_t formIndex = recordViewLink().shownFormIndex(window);
    if (!knownForm(formIndex))
        return false;
    const ElementDef element = frGetElement(elementId, formAt(formIndex));
    const QString number = QString::number(eventNumber);
    // Here -1 counts as switched on too, unlike "onchange_use", which must be 1.
    if (std::abs(mathSafeVal(ParGet(element.Params, QStringLiteral("onevent_use") + number), true)) != 1)
        return false;
    const QString action = ParGet(element.Params, QStringLiteral("onevent") + number);
    if (neIsActionScript(action))
        scriptLink().runActionLineSimple(action, record, window, nested);
    return true;
}

} // namespace korva
