/*
 * Checks a command's field pair against the context record and hands back the element it names.
 * The right to change the record is tested before the pair, so a user without it gets that error
 * first. Later steps rely on earlier ones, as the form is looked up only once its index is known
 * to be valid.
 */
#include "actions/commands/FieldCommandChecks.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/FieldPairs.h"
#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"

namespace korva {

namespace {

constexpr int16_t fieldPairParType = 108;

// The name the catalogue shows for the running code.
QString commandDisplayName(const QString& code)
{
    // A code the catalogue lacks is shown as it is.
    const int16_t index = pvFindActionCode(code);
    if (index < 0)
        return code;
    return gActionsState.actionCommands[size_t(index)].DisplayText.mid(5);
}

} // namespace

bool pvCheckCommandField(ActionContext& context, int pairIndex, bool recordChange, CommandField& field)
{
    field = CommandField{};
    const QString pair = context.Action.P[pairIndex];
    if (recordChange) {
        // Having no current record stops the command without a script error.
        if (context.Record.Id == -1)
            return false;
        if (!qeCanEditRecord(context.Record, true)) {
            pvLogScriptError(glFillPlaceholder(txGetText(4365, 1), commandDisplayName(context.Action.Code)));
            return false;
        }
    }
    if (pvDescribeParValue(fieldPairParType, pair).isEmpty()) {
        pvLogScriptError(txGetText(1357, 0));
        return false;
    }
    // The pair holds the field first and the form second: "12 5" is field 12 of form 5.
    const int32_t formId = pvSecondNumOfPair(pair);
    if (formId != context.Record.FormId || context.FormIndex < 0) {
        pvLogScriptError(glFillPlaceholder(txGetText(1357, 1), formNameOfId(formId)));
        return false;
    }
    const FormDef& form = formAt(context.FormIndex);
    field.FieldId = pvFirstNumOfPair(pair);
    field.ElementIndex = frElementIndex(field.FieldId, form);
    if (field.ElementIndex < 0) { // the description found it, so only a changed form lands here
        pvLogScriptError(txGetText(1357, 0));
        return false;
    }
    // This points into the form's own element list and is valid only while that list stays
    // unchanged.
    field.Element = &form.Elements[size_t(field.ElementIndex)];
    return true;
}

} // namespace korva
