/*
 * Carries out the script commands that act on a single form element: running its action, opening
 * its editor, focusing it, checking its spelling, moving to a grid row and refreshing it.
 * installElementCommands ties the command names to the functions. Each function first has the
 * field pair checked against the form of the action's record, then finds the control if it needs
 * one. They return "0" whether or not they did anything, so a script cannot tell from the result.
 */
#include "forms/ElementCommands.h"

#include "actions/commands/FieldCommandChecks.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/FieldPairs.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "forms/EditStates.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/ElementSetup.h"
#include "forms/FormWindowState.h"
#include "forms/ImageElements.h"
#include "forms/LinkedRecordChoice.h"
#include "forms/RecordFill.h"
#include "forms/TextElements.h"
#include "forms/UpdateBatch.h"
#include "forms/ValueButtons.h"
#include "mainwindow/MainForm.h"
#include "netwindows/SpellCheck.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridAutomation.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/TypedValues.h"
#include "tableview/GridSelection.h"

#include <optional>

namespace korva {

namespace {

// The element of Record's form that the field pair in P1 names, after the checks every field
// command makes; failed checks are reported, none then.
std::optional<int16_t> checkedElement(ActionContext& c)
{
    // The checks report their own failures, so callers just return when they get no index.
    CommandField field;
    if (!pvCheckCommandField(c, 0, true, field))
        return std::nullopt;
    return field.ElementIndex;
}

const ElementDef& elementAt(const ActionContext& c, int16_t elementIndex)
{
    return formAt(c.FormIndex).Elements[size_t(elementIndex)];
}

// The element's control in the window; none when the window does not show Record's form.
QWidget* controlIn(QWidget* window, const ActionContext& c, int16_t elementIndex)
{
    // Control indexes have a meaning only within one form; in a window showing another form the
    // same index could hit an unrelated control.
    if (!window || formWindowState(window).FormFormI != c.FormIndex)
        return nullptr;
    const ElementDef& element = elementAt(c, elementIndex);
    // Controls are numbered within their kind, so the element's index on the form has to be
    // converted first.
    return frGetObj(window, element.Kind, frCtlIndexOfElement(c.FormIndex, element.Kind, elementIndex));
}

// The checked element and its control in the action's window; none when a check failed or the
// window does not show it.
struct ElementControl {
    int16_t index;
    QWidget* control;
};
// A failed check has been reported by then, whereas a control that is not shown gives none
// silently.
std::optional<ElementControl> checkedControl(ActionContext& c)
{
    const auto elementIndex = checkedElement(c);
    if (!elementIndex)
        return std::nullopt;
    QWidget* control = controlIn(c.Form, c, *elementIndex);
    if (!control)
        return std::nullopt;
    return ElementControl{*elementIndex, control};
}

} // namespace

QString actFieldAction(ActionContext& c)
{
    const auto elementIndex = checkedElement(c);
    if (!elementIndex)
        return QStringLiteral("0");
    // Only the first character counts: "3" and "3rd" run event 3, a letter the change action.
    const auto event = int(mathSafeVal(c.Action.P[1].left(1), true));
    // Event 0 reads the parameter "onchange", event 3 reads "onevent3".
    const QString key = event == 0 ? QStringLiteral("onchange") : QStringLiteral("onevent") + QString::number(event);
    const QString action = ParGet(elementAt(c, *elementIndex).Params, key);
    if (neIsActionScript(action))
        pvRunActionLine(action, c.Record, c.Form, c.Vars, c.StepDebug, true);
    return QStringLiteral("0");
}

QString actOpenChangeEl(ActionContext& c)
{
    const auto target = checkedControl(c);
    if (!target)
        return QStringLiteral("0");
    suSafeSetFocus(target->control);
    const ElementDef& element = elementAt(c, target->index);
    const int16_t controlIndex = frCtlIndexOfElement(c.FormIndex, element.Kind, target->index);
    bool force = true;
    // Kinds without an editor of their own just receive the focus set above.
    switch (element.Kind) {
    case ElImage:
        elsImageFromFile(controlIndex, c.Form, c.Record);
        break;
    case ElText:
        elsEditTextValue(c.Form, c.Record, c.FormIndex, controlIndex, force);
        break;
    case ElValueButton:
        // Takes the index of the element on the form, unlike the other three calls, which take the
        // control index. The parameter "doing" tells which kind of change the button makes.
        elsChangeValueButt(c.Form, c.Record, int16_t(ParGetNum(element.Params, QStringLiteral("doing"))), target->index);
        break;
    case ElRelationGrid:
        elsChooseLinkedRecords(controlIndex, c.Form, c.Record, force);
        break;
    default:
        break;
    }
    return QStringLiteral("0");
}

QString actNavField(ActionContext& c)
{
    if (const auto target = checkedControl(c))
        suSafeSetFocus(target->control);
    return QStringLiteral("0");
}

QString actSpellCheck(ActionContext& c)
{
    const auto elementIndex = checkedElement(c);
    // The control is looked up in the main window and not in the action's window, so the action's
    // record has to be the current one.
    if (!elementIndex || c.Record.Id != gDatabase.curRecord.Id)
        return QStringLiteral("0");
    if (QWidget* control = controlIn(MainForm::loaded(), c, *elementIndex))
        checkSpelling(control);
    return QStringLiteral("0");
}

QString actMmrCell(ActionContext& c)
{
    const auto elementIndex = checkedElement(c);
    if (!elementIndex)
        return QStringLiteral("0");
    if (elementAt(c, *elementIndex).Kind != ElRelationGrid) {
        pvLogScriptError(glFillPlaceholder(txGetText(2160, 2), elementAt(c, *elementIndex).Name));
        return QStringLiteral("0");
    }
    // Waiting updates are carried out first, because the row count and the rows are read from the
    // grid next.
    frFlushUpdateBatch();
    auto* grid = dynamic_cast<grid::Grid*>(controlIn(MainForm::loaded(), c, *elementIndex));
    // Covers a window that shows another form, a control that is no grid, and a grid without rows,
    // where there is nothing to move to.
    if (!grid || grid::getMember(*grid, grid::member::rowCount).toInt() <= 0)
        return QStringLiteral("0");
    suSafeSetFocus(grid);
    // Sets where the grid stands if no row carries the wanted record. With any other text the
    // current row is kept as the starting point.
    const QString start = c.sub(2);
    if (start == QLatin1String("lst"))
        grid::callMember(*grid, grid::member::moveLast);
    else if (start == QLatin1String("fst"))
        grid::callMember(*grid, grid::member::moveFirst);
    // Rows carry their record in the grid's record-id column; of several rows of the record the
    // last one stays current.
    const int32_t recordId = pvFirstNumOfPair(c.Action.P[1]);
    // The rows are fetched once, before the loop moves the current row. If positions 2 and 5 both
    // carry record 40, the loop makes 2 current, then 5, and ends there.
    const QVariantList rows = grid::getMember(*grid, grid::member::rows).toList();
    for (const QVariant& row : rows) {
        const int position = row.toMap().value(QStringLiteral("position")).toInt();
        if (tsGetRowRecordId(*grid, position) == recordId)
            grid::setMember(*grid, grid::member::currentRow, position);
    }
    grid::setMember(*grid, grid::member::showCurrent, true);
    return QStringLiteral("0");
}

QString actRefresh(ActionContext& c)
{
    const auto target = checkedControl(c);
    if (!target)
        return QStringLiteral("0");
    const ElementDef& element = elementAt(c, target->index);
    // A combo's items can depend on the record, so they are rebuilt, and this happens before the
    // value is shown so that the value meets the new list.
    if (element.Kind == ElCombo)
        frSetEl(c.Form, c.FormIndex, target->control, target->index, false);
    frShowFieldValue(c.Form, c.Record, c.FormIndex, element.Id);
    // Forgets which record the rule cache belongs to, so that the visibility and edit rules below
    // are worked out from the present values. It has to stay ahead of both calls.
    gDatabase.ruleCacheRecID = 0;
    frApplyElementVisibility(c.Form, c.Record, target->control, target->index);
    // The rule tells what is allowed and the setter takes the opposite, hence the negation.
    frSetElementReadOnly(
        c.Form, c.Record, target->index, !frCanEditElement(c.Record, c.FormIndex, target->index, true));
    return QStringLiteral("0");
}

// Scripts refer to the commands by these names, so changing one breaks the scripts that use it. A
// command can be run only after this has been called.
void installElementCommands()
{
    registerAction(QStringLiteral("fieldaction"), actFieldAction);
    registerAction(QStringLiteral("openchangeel"), actOpenChangeEl);
    registerAction(QStringLiteral("navfield"), actNavField);
    registerAction(QStringLiteral("spellcheck"), actSpellCheck);
    registerAction(QStringLiteral("mmrcell"), actMmrCell);
    registerAction(QStringLiteral("refresh"), actRefresh);
}

} // namespace korva
