/*
 * Carries out script commands that set, clear, import, export or read one field of the context
 * record. Each handler goes through onCheckedField, which fills a CommandField from the parameter
 * pair and runs the handler's lambda only when the checks pass. The answer is "0" whether the work
 * ran, was refused or failed, so a script cannot tell these apart by it. Computed texts are
 * normalized before they are stored, while plain numbers and clearing go straight to qeSetData.
 */
#include "actions/commands/FieldValueCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "actions/commands/CommandWindowsLink.h"
#include "actions/commands/FieldCommandChecks.h"
#include "base/CharCodes.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordLinks.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/ValueNormalize.h"

#include <vector>

namespace korva {

namespace {

const QString changedByAction = QStringLiteral("action");

// Runs the work on the field the pair names once the checks let it; every one of these commands
// answers "0".
template <class Work> QString onCheckedField(ActionContext& context, int pairIndex, bool recordChange, Work work)
{
    CommandField field;
    if (pvCheckCommandField(context, pairIndex, recordChange, field))
        work(field);
    return QStringLiteral("0");
}

// The value is taken by copy because normalizing rewrites it in place before it is stored.
void storeNormalized(ActionContext& context, const CommandField& field, QString value)
{
    qeNormalizeValue(context.FormIndex, field.FieldId, value);
    // A refusal is told; the command answers "0" either way.
    (void)qeSetData(context.Record, field.FieldId, value, false, changedByAction);
}

// Writes the field's stored file to exactly the path; a field without a stored file writes
// nothing.
void writeStoredFile(ActionContext& context, const CommandField& field, const QString& path)
{
    const int32_t fileId = ParGetNum(qeGetData(context.Record, field.FieldId), QStringLiteral("file_id"));
    if (fileId <= 0 || path.isEmpty())
        return;
    // The grant is asked for only once there is a file id and a path, so a field with nothing to
    // write never gets this far.
    if (!pvAskFileSystemGrant(context.Action.Code))
        return;
    (void)neExtractFile(fileId, path, QString(), QStringLiteral("use_fname")); // a file that cannot be written is reported in the log
}

} // namespace

QString actFormula(ActionContext& context)
{
    return onCheckedField(context, 0, true, [&](const CommandField& field) {
        const QString text = suCharCodesToText(context.Action.P[1]);
        // A text that is no formula is read as a number and stored as it is; only formula results
        // pass through storeNormalized.
        if (!neIsFormulaValue(text)) {
            // A refusal is told; the command answers "0" either way.
            (void)qeSetData(context.Record, field.FieldId, cstr(mathSafeVal(text, true)), false, changedByAction);
            return;
        }
        const QString result = mathCalcFieldWithVars(context.Record, -1, neParseFormulaValue(text), context.Vars);
        // When the user cancels a question the formula asked, the result is dropped and the field
        // keeps its old value.
        if (gFormulaState.formulaAskCancelled == 0)
            storeNormalized(context, field, result);
    });
}

QString actTextFormula(ActionContext& context)
{
    return onCheckedField(
        context, 0, true, [&](const CommandField& field) { storeNormalized(context, field, context.expanded(1)); });
}

QString actClearField(ActionContext& context)
{
    return onCheckedField(context, 0, true, [&](const CommandField& field) {
        // The stored value is tested as well as the element kind, so a file held by another kind
        // of element also goes through the file deletion and not through the plain emptying below.
        if (field.Element->Kind == ElImage || neIsFileValue(qeGetData(context.Record, field.FieldId))) {
            commandWindowsLink().deleteElementFile(field.ElementIndex, context.Form, context.Record);
        } else if (field.Element->Kind == ElRelationGrid) {
            int32_t count = 0;
            std::vector<int32_t> ids;
            // The element's own parameters pick the links; the removal then works from the ids
            // gathered here, and an empty list changes nothing.
            neGetRelLinks(context.Record, ParGetNum(field.Element->Params, QStringLiteral("rel_rectype")), count, ids,
                ParGetNum(field.Element->Params, QStringLiteral("link_id")), false);
            if (count > 0)
                neChangeRelLinks(false, context.Record, count, ids, field.FieldId);
        } else {
            (void)qeSetData(context.Record, field.FieldId, QString(), false, changedByAction); // a refusal is told
        }
    });
}

QString actFieldImage(ActionContext& context)
{
    // Handed over before any check, so the checks run once, inside actFieldImageOut.
    if (context.sub(2) == QLatin1String("exp"))
        return actFieldImageOut(context);
    return onCheckedField(context, 0, true, [&](const CommandField& field) {
        commandWindowsLink().storeElementFile(
            field.ElementIndex, context.Form, context.Record, context.expanded(1));
    });
}

QString actFieldImageOut(ActionContext& context)
{
    return onCheckedField(
        context, 0, true, [&](const CommandField& field) { writeStoredFile(context, field, context.expanded(1)); });
}

QString actVarRoot(ActionContext& context)
{
    // Here the pair is the second parameter, and the record is only read, hence index 1 and no
    // record change.
    return onCheckedField(context, 1, false, [&](const CommandField& field) {
        pvSetVar(context.Vars, context.Action.P[0], qeGetData(context.Record, field.FieldId));
    });
}

} // namespace korva
