#include "store/ElementEvents.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/TypedValues.h"
#include "store/UniqueValues.h"
#include "store/ValueType.h"

#include <cmath>

namespace korva {

namespace {

bool knownForm(int32_t formIndex) { return formIndex >= 0 && formIndex + 1 < formSlots; }

} // namespace

void qeFieldChanged(QWidget* window, RecordData& record, int32_t fieldId, bool nested)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (!knownForm(formIndex))
        return;
    const ElementDef element = frGetElement(fieldId, formAt(formIndex));

    const int32_t uniqueRule = ParGetNum(element.Params, QStringLiteral("sys_unique"));
    if (uniqueRule > 0) {
        const bool unique = qeIsValueUnique(record, fieldId, uniqueRule == 2);
        if (!unique)
            suMsgBox(glFillPlaceholder(txGetText(5330, 2), element.Name), MsgBoxExclamation);
        ParSet(gDatabase.uniqueFlags, uniqueFlagKey(record.Id, fieldId), unique ? QString() : QStringLiteral("1"));
    }

    const QString action = ParGet(element.Params, QStringLiteral("onchange"));
    if (mathSafeVal(ParGet(element.Params, QStringLiteral("onchange_use")), true) == 1 && neIsActionScript(action)) {
        VarStore vars;
        pvSetVar(vars, QStringLiteral("old_value"),
            ParGet(formWindowState(window).FormOldValsParSS, QString::number(fieldId)));
        pvRunActionLine(action, record, window, vars, false, nested);
        frRememberOldValue(window, record, formIndex, fieldId);
    }
    pvDrawFormTabs(window, record);
}

bool qeRunElementEvent(QWidget* window, RecordData& record, int32_t elementId, int32_t eventNumber, bool nested)
{
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (!knownForm(formIndex))
        return false;
    const ElementDef element = frGetElement(elementId, formAt(formIndex));
    const QString number = QString::number(eventNumber);
    if (std::abs(mathSafeVal(ParGet(element.Params, QStringLiteral("onevent_use") + number), true)) != 1)
        return false;
    const QString action = ParGet(element.Params, QStringLiteral("onevent") + number);
    if (neIsActionScript(action))
        pvRunActionLineSimple(action, record, window, nested);
    return true;
}

} // namespace korva
