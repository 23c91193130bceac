#include "forms/FieldChange.h"

#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "forms/EditStates.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/RecordFill.h"
#include "forms/RecordMenus.h"
#include "forms/UpdateBatch.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/FieldDependencies.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/OpenRecordPool.h"
#include "store/RecordSetData.h"
#include "store/ValueType.h"
#include "tableview/MainGridRows.h"
#include "tableview/RecordRowRefresh.h"

#include <algorithm>

namespace korva {

namespace {

// One spread's brackets: a level of the update batch, with the control events ignored. On every
// way out it puts back the ignore flag, closes the spread's level of the formula-value cache
// (opened before the scope) and then the batch level, so that the changes queued meanwhile are
// computed afresh when that close spreads them, and a failure inside a spread leaves no level
// or flag behind.
class SpreadScope {
public:
    SpreadScope()
    {
        frBeginUpdateBatch();
        gIgnoreControlEvents = true;
    }
    ~SpreadScope()
    {
        gIgnoreControlEvents = m_savedIgnore;
        mathCacheEnd();
        frEndUpdateBatch();
    }
    SpreadScope(const SpreadScope&) = delete;
    SpreadScope& operator=(const SpreadScope&) = delete;

private:
    const bool m_savedIgnore = gIgnoreControlEvents;
};

bool slotInUse(int32_t slot)
{
    return slot >= 0 && size_t(slot) < gDatabase.openRecs.size()
        && gDatabase.openRecs[size_t(slot)].InUse != 0;
}

// The host window holding the slot's record; nullptr when the holder is no window.
QWidget* slotWindow(int32_t slot)
{
    if (!slotInUse(slot))
        return nullptr;
    const OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
    return entry.ShownInWindow != 0 ? qobject_cast<QWidget*>(entry.Holder.data()) : nullptr;
}

// The window that shows the record (a pool slot's own copy) and holds it; nullptr for none.
QWidget* windowShowing(const RecordData& record)
{
    QWidget* window = slotWindow(record.OwnSlot);
    return window && gDatabase.openRecs[size_t(record.OwnSlot)].Record.Id == record.Id ? window : nullptr;
}

void refreshMainGrids(const RecordData& record, int32_t fieldId)
{
    tsRefreshRecordRow(record, fieldId);
    if (!MainForm::loaded())
        return;
    ResultPanes& panes = resultPanes();
    for (grid::Grid* list : {panes.ReportList, panes.MReportList}) {
        if (list)
            tsRefreshRecordRow(*list, record, fieldId);
    }
}

// The relation grids of every open window that list the record redraw its row; the record each
// such window shows counts its grid's field as changed.
void spreadToRelationGrids(const RecordData& record, int32_t fieldId)
{
    for (int32_t slot = 0; slot < gDatabase.openRecCount; ++slot) {
        for (const auto& [element, grid] : builtRelationGrids(slotWindow(slot))) {
            if (tsRefreshRecordRow(*grid, record, fieldId)) {
                const RecordData owner = gDatabase.openRecs[size_t(slot)].Record;
                frPropagateFieldChange(owner, element->Id, false);
            }
        }
    }
}

// What the window that shows the record follows of the change.
void spreadInWindow(QWidget* window, const RecordData& record, int32_t fieldId, bool reShow)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    const int16_t elementIndex = frElementIndex(fieldId, form);
    if (elementIndex < 0)
        return;
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    // The slot's copy is the record that every holder reads; re-showing reads and may store it.
    RecordData& shown = gDatabase.openRecs[size_t(record.OwnSlot)].Record;

    if (gDatabase.curRecord.Id != -1 && record.Id == gDatabase.curRecord.Id && fieldId == form.MainFieldId)
        frDrawRecordBar(gDatabase.curRecord);
    if (reShow)
        frShowFieldValue(window, shown, formIndex, fieldId);

    if (gFormulaState.formulaErrorPending == 0) {
        // Copied: spreading during a flush may note further dependencies.
        const std::vector<FieldDependency> dependencies = fieldDependencies(record.Id);
        for (const FieldDependency& dependency : dependencies) {
            if (dependency.FieldId != fieldId)
                continue;
            for (const int32_t formulaField : dependency.FormulaFieldIds)
                frPropagateFieldChange(RecordData(shown), formulaField, true);
        }
    }

    if ((element.Kind == ElValueButton && element.Doing == 3) || element.Kind == ElRelationGrid) {
        for (const ElementDef& lookup : form.Elements) {
            if (lookup.Kind == ElValueButton && ParGetNum(lookup.Params, QStringLiteral("rel2_rel")) == fieldId)
                frPropagateFieldChange(RecordData(shown), lookup.Id, true);
        }
    }

    if (fieldId > 0 && !element.RuleDependents.empty()) {
        const std::vector<int32_t> dependents = element.RuleDependents;
        for (const int32_t dependent : dependents) {
            QWidget* control = frGetElementObj(window, int16_t(dependent));
            if (!control)
                continue;
            frApplyElementVisibility(window, shown, control, int16_t(dependent));
            frSetElementReadOnly(window, shown, int16_t(dependent), !frCanEditElement(shown, formIndex, int16_t(dependent), true));
        }
    }

    if (element.Kind == ElCombo) {
        std::vector<int32_t> basedOn;
        for (const ElementDef& combo : form.Elements) {
            if (ParGetNum(combo.Params, QStringLiteral("base_on")) == fieldId)
                basedOn.push_back(combo.Id);
        }
        for (const int32_t comboId : basedOn) {
            const QString text = frShowFieldValue(window, shown, formIndex, comboId);
            if (!qeSetData(shown, comboId, text, false, QString()))
                break; // told once; the other combos would be refused the same way
        }
    }
}

} // namespace

std::vector<int16_t> relationGridElements(const FormDef& form, int32_t linkListFieldId)
{
    std::vector<int16_t> grids;
    const size_t count = std::min({size_t(std::max<int16_t>(form.RelationFieldCount, 0)),
        form.RelationElementIndexes.size(), form.RelationListFieldIds.size()});
    for (size_t r = 0; r < count; ++r) {
        const int16_t elementIndex = form.RelationElementIndexes[r];
        if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
            continue;
        if (form.Elements[size_t(elementIndex)].Kind == ElRelationGrid
            && (linkListFieldId == 0 || form.RelationListFieldIds[r] == linkListFieldId))
            grids.push_back(elementIndex);
    }
    return grids;
}

std::vector<std::pair<const ElementDef*, grid::Grid*>> builtRelationGrids(QWidget* window)
{
    std::vector<std::pair<const ElementDef*, grid::Grid*>> built;
    const int16_t formIndex = window ? formWindowState(window).FormFormI : int16_t(-1);
    if (formIndex < 0)
        return built;
    const FormDef& form = formAt(formIndex);
    for (const int16_t elementIndex : relationGridElements(form)) {
        const ElementDef& element = form.Elements[size_t(elementIndex)];
        if (element.KindOrdinal >= frGetObjN(window, ElRelationGrid))
            continue; // not built on the window
        if (auto* grid = dynamic_cast<grid::Grid*>(frGetObj(window, ElRelationGrid, element.KindOrdinal)))
            built.emplace_back(&element, grid);
    }
    return built;
}

bool isLinkListField(int32_t fieldId) { return fieldId >= -1299998 && fieldId <= -200000; }

void frPropagateFieldChange(const RecordData& record, int32_t fieldId, const QString& reShow)
{
    frPropagateFieldChange(record, fieldId, !reShow.isEmpty());
}

void frPropagateFieldChange(const RecordData& record, int32_t fieldId, bool reShow)
{
    if (record.PoolSlot >= 0) {
        if (slotInUse(record.PoolSlot)) {
            const RecordData master = gDatabase.openRecs[size_t(record.PoolSlot)].Record;
            frPropagateFieldChange(master, fieldId, reShow);
        }
        return;
    }

    if (isLinkListField(fieldId)) {
        const int16_t formIndex = frFormIndex(record.FormId);
        if (formIndex < 0)
            return;
        const FormDef& form = formAt(formIndex);
        std::vector<int32_t> grids;
        for (const int16_t elementIndex : relationGridElements(form, fieldId))
            grids.push_back(form.Elements[size_t(elementIndex)].Id);
        for (const int32_t grid : grids)
            frPropagateFieldChange(record, grid, reShow);
        return;
    }

    if (gFormsState.updateBatchDepth >= 1) {
        frQueueFieldChange(record, fieldId, reShow, false);
        return;
    }

    mathCacheBegin();
    if (gFormsState.updateFlushing) {
        size_t position = 0;
        if (FlushAppliedEntry* done = findOrNoteFlushedField(record.Id, fieldId, reShow, position)) {
            if (reShow && !done->ReShown[position]) {
                if (QWidget* window = windowShowing(record)) {
                    frShowFieldValue(window, gDatabase.openRecs[size_t(record.OwnSlot)].Record,
                        frFormIndex(record.FormId), fieldId);
                    done->ReShown[position] = true;
                }
            }
            mathCacheEnd();
            return;
        }
    }

    SpreadScope scope;
    refreshMainGrids(record, fieldId);
    spreadToRelationGrids(record, fieldId);
    if (QWidget* window = windowShowing(record))
        spreadInWindow(window, record, fieldId, reShow);
}

} // namespace korva
