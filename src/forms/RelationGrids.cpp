/*
 * Fills grids with the records linked to a shown record and answers their mouse, key and row
 * events. The event handlers turn a window and control index into a RelationGridRef and stop when
 * it holds no grid. Filling a grid or changing its row leads to frUpdateGridLookups, which
 * refreshes the value buttons that follow the grid. Two pieces of state are shared between calls:
 * the last mouse release, read when a row is opened, and the filling flag, which holds back event
 * 1 while rows are loaded.
 */
#include "forms/RelationGrids.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "dialogs/RecordEditor.h"
#include "forms/ElementControls.h"
#include "forms/ElementMenu.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/LinkedRecordChoice.h"
#include "forms/MainRecordShow.h"
#include "forms/ValueButtons.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Scale.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordLookup.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// Set while a grid receives its rows: the row changes that causes do not run event 1.
bool gFillingRelationGrid = false;

constexpr int gridEnterKey = 13;
constexpr int16_t gridInsertKey = 45;
constexpr int16_t gridDeleteKey = 46;
constexpr int16_t gridRightButton = 2;

QString relationParam(const ElementDef& element, const char* key) { return ParGet(element.Params, QLatin1String(key)); }

// The element's event setting "onevent_use" n, as a number (0 when absent).
int32_t relationEventUse(const ElementDef& element, int n)
{
    return ParGetNum(element.Params, QStringLiteral("onevent_use") + QString::number(n));
}

RelationGridRef relationGridOfWindow(QWidget* window, int16_t controlIndex)
{
    // A null window gives form index -1, for which relationGridOf returns a reference without a
    // grid.
    return relationGridOf(window, window ? formWindowState(window).FormFormI : int16_t(-1), controlIndex);
}

void showRelationMenu(QWidget* window, RecordData& record, int16_t controlIndex)
{
    elsShowElementMenu(controlIndex, window, record, QStringLiteral("mr"), false, QString());
}

// A double click, or Enter on a row: by the element's event 3 and "onevent_use3", and where the
// last mouse release was.
void openFromRelationGrid(QWidget* window, RecordData& record, int16_t controlIndex)
{
    const RelationGridRef ref = relationGridOfWindow(window, controlIndex);
    if (!ref.grid)
        return;
    // A true result means the element's own event took over, and the built-in opening below is
    // skipped.
    if (qeRunElementEvent(window, record, ref.element->Id, 3, false))
        return;
    // The release point is kept in twips while hitTest takes pixels, so both coordinates are
    // converted first.
    const QPoint at(ui::pixelsFromTwips(gFormsState.relationGridMouse.x),
        ui::pixelsFromTwips(gFormsState.relationGridMouse.y));
    if (ref.grid->hitTest(at).area != grid::HitArea::DataCell) {
        showRelationMenu(window, record, controlIndex);
        return;
    }
    const int32_t current = relationGridRecordId(*ref.grid);
    // A group row has record id 0 and so opens nothing.
    if (ref.grid->currentRow() == 0 || current <= 0)
        return;
    // With "onevent_use3" absent or 0 the linked record is shown through frSetRecord; with 2 the
    // record editor gets the ids listed in the grid together with the current one. Other values
    // open nothing.
    switch (relationEventUse(*ref.element, 3)) {
    case 0:
        frSetRecord(current, false, false, false);
        break;
    case 2: {
        int32_t count = 0;
        std::vector<int32_t> ids;
        tsGetListedRecordIds(*ref.grid, count, ids, true);
        QString size;
        suOpenRecordEditor(window, ids, count, current, size);
        break;
    }
    default:
        break;
    }
}

} // namespace

// Element and grid are set together as the last step, so a caller that has tested the grid may use
// the element without a test of its own. The form and element indexes can be filled in even when
// both pointers are null. The element pointer leads into the form's Elements and holds only as
// long as that vector is not changed.
RelationGridRef relationGridOf(QWidget* window, int16_t formIndex, int16_t controlIndex)
{
    RelationGridRef ref;
    ref.formIndex = formIndex;
    if (!window || formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return ref;
    ref.elementIndex = frElementIndexOfCtl(formIndex, ElRelationGrid, controlIndex);
    const FormDef& form = formAt(formIndex);
    if (ref.elementIndex < 0 || size_t(ref.elementIndex) >= form.Elements.size())
        return ref;
    auto* grid = dynamic_cast<grid::Grid*>(frGetObj(window, ElRelationGrid, controlIndex));
    if (!grid)
        return ref;
    ref.element = &form.Elements[size_t(ref.elementIndex)];
    ref.grid = grid;
    return ref;
}

int32_t relationGridRecordId(const grid::Grid& grid)
{
    if (grid.recordRowCount() == 0)
        return 0;
    // The target row is used instead of the current one, so that during a row change the caller
    // gets the record being entered, not the one being left.
    return tsGetRowRecordId(grid, grid.positionOfRow(grid.targetRow()));
}

void resetRelationGrids()
{
    gFormsState.relationGridMouse = {};
    gFillingRelationGrid = false;
}

void elsFillRelationGrid(
    QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex, int16_t elementIndex)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
        return;
    auto* grid = dynamic_cast<grid::Grid*>(frGetObj(window, ElRelationGrid, controlIndex));
    if (!grid)
        return;
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    const auto linkedForm = int32_t(ParGetNum(element.Params, QStringLiteral("rel_rectype")));
    const auto linkId = int32_t(ParGetNum(element.Params, QStringLiteral("link_id")));

    int32_t count = 0;
    std::vector<int32_t> ids;
    std::vector<int32_t> order;
    // The element's settings choose the links: "rel_rectype" the linked form, "link_id" the link
    // and "ts_sort" the order. The count, ids and order filled in here belong together and go to
    // the grid as one set.
    neGetSortedRelLinks(record, linkedForm, count, ids, relationParam(element, "ts_sort"), order, linkId);

    // Puts the former value back on every way out, an exception included; a flag left set would
    // silence event 1 on all relation grids.
    QScopedValueRollback filling(gFillingRelationGrid, true);
    tsSetRecordRows(*grid, ids, count, order, true);
    // Moving to the first row here raises no row change, so the lookups are updated directly.
    if (count > 0)
        grid->moveFirst();
    // Also called when there are no links, so that the lookups stop showing a record of the former
    // list.
    frUpdateGridLookups(window, element.Id, controlIndex);
}

void frUpdateGridLookups(QWidget* window, int32_t gridElementId, int16_t controlIndex)
{
    const int16_t formIndex = window ? formWindowState(window).FormFormI : int16_t(-1);
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    auto* grid = dynamic_cast<grid::Grid*>(frGetObj(window, ElRelationGrid, controlIndex));
    const int32_t currentId = grid ? relationGridRecordId(*grid) : 0;
    const FormDef& form = formAt(formIndex);
    for (size_t i = 0; i < form.Elements.size() && int(i) < form.ElementCount; ++i) {
        const ElementDef& lookup = form.Elements[i];
        // A button follows the grid when its Doing is 4 and its "rel2_rel" equals the grid's
        // element id. For grid element 12, a button with "rel2_rel" 12 is updated and one with 15
        // is passed over.
        if (lookup.Kind != ElValueButton || lookup.Doing != 4
            || ParGetNum(lookup.Params, QStringLiteral("rel2_rel")) != gridElementId)
            continue;
        RecordData linked;
        // No current record, one that is not visible and a failed load all end in an empty record.
        // The assignment also drops anything a failed load may have left in it.
        if (currentId <= 0 || !neRecordVisible(currentId) || !neLoadQeRec(currentId, linked, false, false))
            linked = RecordData {};
        // The loop counts elements of the form, while the button is addressed by its control
        // index, so the one is translated into the other.
        const int16_t buttonIndex = frCtlIndexOfElement(formIndex, ElValueButton, int16_t(i));
        frShowLinkedFieldOnButton(
            window, linked, ParGetNum(lookup.Params, QStringLiteral("rel2_field")), buttonIndex);
    }
}

void elsGridMouseUp(
    QWidget* window, RecordData& record, int16_t controlIndex, int16_t button, int16_t, double x, double y)
{
    // Stored for every button, before the test for the right one, because a double click with the
    // left button reads this point afterwards.
    gFormsState.relationGridMouse = {x, y};
    if (button != gridRightButton)
        return;
    const RelationGridRef ref = relationGridOfWindow(window, controlIndex);
    if (!ref.grid)
        return;
    // The menu is the fallback for when event 2 returns false.
    if (!qeRunElementEvent(window, record, ref.element->Id, 2, false))
        showRelationMenu(window, record, controlIndex);
}

void elsGridDblClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    openFromRelationGrid(window, record, controlIndex);
}

void elsGridKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode)
{
    if (keyCode != gridEnterKey)
        return;
    const RelationGridRef ref = relationGridOfWindow(window, controlIndex);
    if (!ref.grid)
        return;
    // Without a record on the current row there is nothing to open, so Enter brings up the menu
    // instead.
    if (tsGetCurrentRecordId(*ref.grid) > 0)
        openFromRelationGrid(window, record, controlIndex);
    else
        showRelationMenu(window, record, controlIndex);
}

void elsGridKeyDown(QWidget* window, RecordData& record, int16_t controlIndex, int16_t keyCode, int16_t)
{
    if (keyCode != gridInsertKey && keyCode != gridDeleteKey)
        return;
    const RelationGridRef ref = relationGridOfWindow(window, controlIndex);
    if (!ref.grid)
        return;
    const bool insert = keyCode == gridInsertKey;
    // With "onevent_use4" absent or 0 the keys link and unlink existing records, with 2 they
    // create and delete records, and with 1 they run the element's own action line. Other values
    // ignore the keys.
    switch (relationEventUse(*ref.element, 4)) {
    case 0:
        if (insert)
            elsChooseLinkedRecords(controlIndex, window, record, false);
        else
            elsUnlinkSelectedRecords(controlIndex, window, record, false);
        break;
    case 2:
        if (insert)
            elsAddNewLinkedRecord(controlIndex, window, record, false);
        else
            elsDeleteSelectedRecords(controlIndex, window, record, false);
        break;
    case 1: {
        VarStore vars;
        // One action line serves both keys and tells them apart by the variable "key", which holds
        // "ins" or "del".
        pvSetVar(vars, QStringLiteral("key"), insert ? QStringLiteral("ins") : QStringLiteral("del"));
        pvRunActionLine(relationParam(*ref.element, "onevent4"), record, window, vars, false, false);
        break;
    }
    default:
        break;
    }
}

void elsGridRowChange(QWidget* window, RecordData& record, int16_t controlIndex, bool&)
{
    const RelationGridRef ref = relationGridOfWindow(window, controlIndex);
    if (!ref.grid)
        return;
    // The lookups follow the row even during a fill; only event 1 is held back then. They are
    // updated first, so the event's action runs after them.
    frUpdateGridLookups(window, ref.element->Id, controlIndex);
    if (!gFillingRelationGrid)
        qeRunElementEvent(window, record, ref.element->Id, 1, false);
    tsFillVisibleRows(*ref.grid, false);
}

} // namespace korva
