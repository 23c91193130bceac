/*
 * Runs a form as an input dialog for a script. Values travel from the script's variables into the
 * global scratch record gScriptInputRecord, through the record window, and back into the variables
 * after OK. Plain values enter as initial values of the new record, linked ids as relation links,
 * and selected rows directly in the window's grids. The order matters: record first, then links,
 * then window set-up, then row selection, and reading back only once the window has closed.
 */
#include "dialogs/RecordInputForm.h"

#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/RecordWindows.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "records/RecordForm.h"
#include "store/ElementEvents.h"
#include "store/FieldCache.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/NewRecord.h"
#include "store/RecordAccess.h"
#include "store/RecordLinks.h"
#include "store/RecordValues.h"
#include "store/ScriptInputRecord.h"
#include "store/ValueType.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"

#include <memory>
#include <vector>

namespace korva {

namespace {

constexpr int32_t gridSelectionEvent = 1; // a relation grid's "selection changed" event
constexpr int16_t relationalValueButton = 3;

int32_t elementParam(const ElementDef& element, const char* key)
{
    return ParGetNum(element.Params, QLatin1String(key));
}

// Null when the element has no control on the form (a negative index) or the host gives no grid
// for it; both callers test for that before they touch the grid.
RelationGrid* gridOfElement(RecordForm& window, int16_t formIndex, int16_t elementIndex)
{
    const int16_t control = frCtlIndexOfElement(formIndex, ElRelationGrid, elementIndex);
    return control >= 0 ? window.Host->SomeMR2(control) : nullptr;
}

// The grids' variables name the linked records: each becomes a link of the scratch record.
void linkNamedRecords(const FormDef& form, const QString& prefix, const VarStore& vars)
{
    for (const ElementDef& element : form.Elements) {
        if (element.Kind != ElRelationGrid)
            continue;
        const QString text = pvGetVarValue(vars, prefix + element.Name, false, false, true);
        if (text.isEmpty())
            continue;
        std::vector<int32_t> ids;
        int32_t count = 0;
        // The ids are separated by single blanks, so "12 15" gives two links. The loop below is
        // bounded by both count and the vector's size, so neither alone can lead it past the end.
        pvParseIdList(text, ids, count, QStringLiteral(" "));
        for (int32_t i = 0; i < count && size_t(i) < ids.size(); ++i) {
            // Only the id is filled in; the link itself is described by the element's "link_id"
            // and "rel_rectype" parameters, the same two that writeBackValues uses to find the
            // links again.
            RecordData linked;
            linked.Id = ids[size_t(i)];
            neAddRelLink(gScriptInputRecord, linked, elementParam(element, "link_id"), elementParam(element, "rel_rectype"));
        }
    }
}

// The rows named by the grids' "_sel" variables are selected, as if the user had chosen them.
void selectNamedRows(RecordForm& window, int16_t formIndex, const QString& prefix, const VarStore& vars)
{
    // Needs the grids that InitFormInput prepares, and so runs after it. The index e is kept
    // beside the element because gridOfElement looks controls up by position, not by element id.
    const FormDef& form = formAt(formIndex);
    for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
        const ElementDef& element = form.Elements[size_t(e)];
        if (element.Kind != ElRelationGrid)
            continue;
        std::vector<int32_t> ids;
        int32_t count = 0;
        pvParseIdList(pvGetVarValue(vars, prefix + element.Name + QStringLiteral("_sel"), false, false, true), ids,
            count, QStringLiteral(" "));
        // With no ids named, the grid is skipped altogether: its selection is not cleared and no
        // event runs.
        RelationGrid* grid = count > 0 ? gridOfElement(window, formIndex, e) : nullptr;
        if (!grid)
            continue;
        // Clearing first makes the selection exactly the named rows that are found. Row 0 means
        // the record has no row in the grid, so an id that is not linked is passed over.
        grid->clearSelection();
        for (int32_t i = 0; i < count && size_t(i) < ids.size(); ++i)
            if (const int row = tsFindRecordRow(*grid, ids[size_t(i)]); row != 0)
                grid->setRowSelected(row, true);
        // Runs once per grid, after the last row is selected, so the event's actions see the
        // complete selection and not each step towards it.
        qeRunElementEvent(&window, window.CurRec, element.Id, gridSelectionEvent, false);
    }
}

// Every element that holds data writes its value into prefix + its name.
void writeBackValues(RecordForm& window, int16_t formIndex, const QString& prefix, VarStore& vars)
{
    // Reads from the scratch record, except for the selected rows, which exist only in the
    // window's grids. The window must therefore still be loaded when this is called.
    const FormDef& form = formAt(formIndex);
    for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
        const ElementDef& element = form.Elements[size_t(e)];
        if (!neElementHoldsData(element, false))
            continue;
        const QString name = prefix + element.Name;
        // This kind of button is written as a number and not as field text. Fifteen significant
        // digits keep 1234567.5 as it is, where Qt's default of six would give "1.23457e+06".
        if (element.Kind == ElValueButton && element.Doing == relationalValueButton) {
            const double number = mathSafeVal(qeGetData(gScriptInputRecord, element.Id), false);
            pvSetVar(vars, name, QString::number(number, 'g', 15));
        } else if (element.Kind == ElRelationGrid) {
            int32_t count = 0;
            std::vector<int32_t> ids;
            std::vector<int32_t> order;
            // The call fills ids and order together, sorted by the element's "ts_sort" parameter.
            // The join then follows order, so the variable lists the links in that sort order and
            // not in the order the script gave them.
            neGetSortedRelLinks(gScriptInputRecord, elementParam(element, "rel_rectype"), count, ids,
                ParGet(element.Params, QStringLiteral("ts_sort")), order, elementParam(element, "link_id"));
            QString linked;
            pvJoinIdsInOrder(ids, linked, count, order);
            pvSetVar(vars, name, linked);
            std::vector<int32_t> selected;
            int32_t selectedCount = 0;
            // Without a grid selectedCount stays 0, and the "_sel" variable is still written, as
            // an empty text, so that a selection from before the dialog does not linger.
            if (RelationGrid* grid = gridOfElement(window, formIndex, e))
                tsGetSelectedRecordIds(*grid, selected, selectedCount, true);
            QString selectedText;
            pvJoinIdList(selected, selectedText, selectedCount, QStringLiteral(" "));
            pvSetVar(vars, name + QStringLiteral("_sel"), selectedText);
        } else {
            pvSetVar(vars, name, qeFieldText(gScriptInputRecord, element.Id, false, false, QString()));
        }
    }
}

} // namespace

void suRunRecordInputForm(int32_t formId, const QString& prefix, VarStore& vars, const QString& title)
{
    const int16_t formIndex = frFormIndex(formId);
    if (formIndex < 0) {
        // No window was shown: the outcome says so, as a cancel does, and an earlier run's "1"
        // does not stand.
        pvSetVar(vars, prefix, QString());
        return;
    }
    const FormDef& form = formAt(formIndex);
    QString initialValues;
    for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
        const ElementDef& element = form.Elements[size_t(e)];
        // Collects the non-empty variables as initial values keyed by element id: element 12 is
        // stored under "el12". An empty or unset variable adds no key, which leaves that element
        // to whatever qeInitNewRecord gives it.
        const QString value = pvGetVarValue(vars, prefix + element.Name, false, false, true);
        if (!value.isEmpty())
            ParSet(initialValues, QStringLiteral("el") + QString::number(element.Id), txEncodeString(value));
    }
    // The record is global and outlives the call, so it is emptied first; otherwise links and
    // values of the previous run would show up in this one.
    gScriptInputRecord = RecordData{};
    qeInitNewRecord(gScriptInputRecord, formId, initialValues, gCurUser);
    // Set after qeInitNewRecord so that its initialisation cannot replace them: the reserved id
    // marks the scratch record, and -1 stands in both slot fields.
    gScriptInputRecord.Id = scriptInputRecordId;
    gScriptInputRecord.PoolSlot = -1;
    gScriptInputRecord.OwnSlot = -1;

    // Made up front because suGetRecordWindow hands it back when the form's cached window is on
    // screen or the index has no slot. From here on window may point to either one; only fresh is
    // owned by this function.
    auto fresh = std::make_unique<RecordForm>();
    RecordForm* window = nullptr;
    suGetRecordWindow(formIndex, fresh.get(), window);
    linkNamedRecords(form, prefix, vars);
    window->InitFormInput(title);
    selectNamedRows(*window, formIndex, prefix, vars);
    window->ExecuteOnRecordSelectAction = true;
    window->Show(true);

    // Either way the variable named by the prefix is written, so a script can test it. After a
    // cancel the value variables keep what they held before the call.
    if (window->CancelButtPressed) {
        pvSetVar(vars, prefix, QString());
    } else {
        pvSetVar(vars, prefix, QStringLiteral("1"));
        writeBackValues(*window, formIndex, prefix, vars);
    }
    // Applies to the fresh window even when the cached one was shown; the cached one stays with
    // its cache for the next use.
    fresh->unload();
}

} // namespace korva
