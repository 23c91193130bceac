/*
 * Runs the checks and form actions that surround saving and adding a record.
 * frCheckRecordBeforeSave goes through the form's elements, asks ruleError about each and stops at
 * the first failure that counts. These rules read the record and not the controls, so
 * frCommitTextElements has to run first for typed text to be seen. The confirm and add actions are
 * script lines kept in the form's parameters, and they exchange values with this code through a
 * VarStore. Check and confirm both pass an unchanged record at once.
 */
#include "forms/RecordSaveCheck.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/SimpleElements.h"
#include "forms/TextElements.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/UniqueValues.h"
#include "store/ValueType.h"
#include "tableview/CellEdit.h"
#include "tableview/TableViewState.h"

#include <algorithm>

namespace korva {

namespace {

const FormDef* formOfIndex(int16_t formIndex)
{
    // Null stands for an index that is negative or past the database's forms. Callers take it as
    // "no rules and no actions", not as a failure.
    return formIndex >= 0 && formIndex < gDatabase.head.FormCount ? &formAt(formIndex) : nullptr;
}

int16_t elementCount(const FormDef& form)
{
    // Takes the smaller of the stated count and the elements really held, so a loop cannot run
    // past the vector: a count of 12 with 10 elements gives 10, and a negative count gives 0.
    return int16_t(std::min<size_t>(size_t(std::max<int16_t>(form.ElementCount, 0)), form.Elements.size()));
}

// The error text of the element's rules for the record; "" when they hold. A missing optional
// value is warned about at once and passes.
QString ruleError(const RecordData& record, const ElementDef& element)
{
    QString error;
    // The duplicate is not searched for here; the flag kept for this record and element is only
    // read.
    if (ParGetNum(element.Params, QStringLiteral("sys_unique")) > 0
        && ParGet(gDatabase.uniqueFlags, uniqueFlagKey(record.Id, element.Id)) == QLatin1String("1"))
        error = glFillPlaceholder(txGetText(5330, 1), element.Name);
    const int32_t mandatory = ParGetNum(element.Params, QStringLiteral("sys_mandatory"));
    // A value of 2 makes the field required; other positive values only warn. When a required
    // value is missing, its text replaces a uniqueness error found above, so one message is
    // reported per element.
    if (mandatory > 0 && qeGetData(record, element.Id).isEmpty()) {
        const QString missing = glFillPlaceholder(txGetText(5330, 0), element.Name);
        if (mandatory == 2)
            error = missing;
        else
            suMsgBox(txGetText(5320, 3) + QLatin1Char(' ') + missing, MsgBoxExclamation);
    }
    return error;
}

// A record edited in a grid's cells fails only on fields that grid shows.
bool editGridShowsField(const RecordData& record, int32_t fieldId)
{
    // Outside grid editing, or for a record other than the one in the grid, every field counts. In
    // the grid a failure on a field without a column is passed over, since the user could not
    // correct it there.
    if (gTableViewState.gridEditRecord.Id <= 0 || gTableViewState.gridEditRecord.Id != record.Id)
        return true;
    return gTableViewState.editGrid && gTableViewState.editGrid->columnNumber(QString::number(fieldId)) > 0;
}

// Puts the focus on the element's control when the window shows this form and record.
void focusFailedElement(QWidget* window, const RecordData& record, int16_t formIndex, const ElementDef& element)
{
    if (gTableViewState.gridEditRecord.Id > 0 || !window)
        return;
    const FormWindowState& state = formWindowState(window);
    // The window may have moved on to another form or record, and the focus must not land in a
    // control that shows something else.
    if (state.FormFormI != formIndex || state.FormRecordID != record.Id)
        return;
    // Both stay at -1 when no control is found for the element, and the focus is then left where
    // it is.
    int16_t kind = -1;
    int16_t controlIndex = -1;
    frElementCtl(element.Id, formAt(formIndex), kind, controlIndex);
    if (kind >= 0 && controlIndex >= 0)
        suSafeSetFocus(frGetObj(window, kind, controlIndex));
    gTableViewState.pendingRowSelect = record.Id;
}

} // namespace

bool frCheckRecordBeforeSave(QWidget* window, RecordData& record)
{
    if (!qeRecChanged(record))
        return true;
    // Clears the result of an earlier check, so that after a pass no old field id is taken for a
    // new failure. An unchanged record returns before this and leaves the value as it was.
    gFormsState.saveCheckFailedField = -1;
    const int16_t formIndex = frFormIndex(record.FormId);
    const FormDef* form = formOfIndex(formIndex);
    if (!form)
        return true;
    for (int16_t i = 0; i < elementCount(*form); ++i) {
        const ElementDef& element = form->Elements[size_t(i)];
        const QString error = ruleError(record, element);
        // The rules run before the grid is asked, so a warning about a missing optional value
        // appears even for a field the grid does not show.
        if (error.isEmpty() || !editGridShowsField(record, element.Id))
            continue;
        gFormsState.saveCheckFailedField = element.Id;
        suMsgBox(txGetText(5320, 0) + QLatin1Char(' ') + error, MsgBoxExclamation);
        focusFailedElement(window, record, formIndex, element);
        return false;
    }
    return true;
}

bool frRunOnConfirm(RecordData& record, QWidget* window, const QString& isOk)
{
    // Cancelling an unchanged record runs no action either, whatever isOk says.
    if (!qeRecChanged(record))
        return true;
    const FormDef* form = formOfIndex(frFormIndex(record.FormId));
    if (!form || ParGetNum(form->Params, QStringLiteral("onconfirm_use")) != 1)
        return true;
    VarStore vars;
    pvSetVar(vars, QStringLiteral("is_ok"), isOk);
    // Preset so that an action that never touches the variable agrees. Refusing means leaving
    // anything but "0" in it, and an empty text refuses as well.
    pvSetVar(vars, QStringLiteral("cancel"), QStringLiteral("0"));
    pvRunActionLine(ParGet(form->Params, QStringLiteral("onconfirm")), record, window, vars, false, false);
    return pvGetVarValue(vars, QStringLiteral("cancel")) == QLatin1String("0");
}

int16_t frRunOnAdd(int16_t formIndex, const QString& type)
{
    const FormDef* form = formOfIndex(formIndex);
    // An invalid form index also answers -1, so the caller then goes on to add the record itself.
    if (!form || ParGetNum(form->Params, QStringLiteral("onadd_use")) != 1)
        return -1;
    VarStore vars;
    pvSetVar(vars, QStringLiteral("type"), type);
    // There is no new record yet, so the action runs on the database's current record and the main
    // window.
    pvRunActionLine(ParGet(form->Params, QStringLiteral("onadd")), gDatabase.curRecord, MainForm::loaded(),
        vars, false, false);
    // Says that the action was run, not that it added a record.
    return 0;
}

void frCommitTextElements(QWidget* window, RecordData& record)
{
    const FormWindowState& state = formWindowState(window);
    // The controls hold another record's text in this case, and committing it would write that
    // text into the wrong record.
    if (state.FormRecordID != record.Id)
        return;
    const FormDef* form = formOfIndex(state.FormFormI);
    if (!form)
        return;
    for (int16_t i = 0; i < elementCount(*form); ++i) {
        const int16_t kind = form->Elements[size_t(i)].Kind;
        if (kind != ElText && kind != ElMultiLine)
            continue;
        // Control indexes are counted per element kind, so the element's position in the form
        // cannot be used directly.
        const int16_t controlIndex = frCtlIndexOfElement(state.FormFormI, kind, i);
        if (kind == ElText)
            elsCommitText(window, record, state.FormFormI, controlIndex);
        else
            elsCommitMultiText(window, record, state.FormFormI, controlIndex);
    }
}

} // namespace korva
