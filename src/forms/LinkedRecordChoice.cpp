#include "forms/LinkedRecordChoice.h"

#include "actions/RecordDelete.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/RecordPicker.h"
#include "forms/ElementRules.h"
#include "forms/FormWindowState.h"
#include "forms/RelationGrids.h"
#include "records/PickerState.h"
#include "store/Database.h"
#include "store/ElementEvents.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NewRecord.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"
#include "tableview/GridSelection.h"

#include <QWidget>

#include <map>

namespace korva {

namespace {

// The relation element of the operation when the user may change its links (or force skips the
// question); element is nullptr otherwise. New and choose find the form from the record, the
// other operations from the window.
RelationGridRef editableRelation(
    QWidget* window, const RecordData& record, int16_t controlIndex, bool byRecordForm, bool force)
{
    const int16_t formIndex = byRecordForm ? frFormIndex(record.FormId)
        : window                           ? formWindowState(window).FormFormI
                                           : int16_t(-1);
    RelationGridRef ref = relationGridOf(window, formIndex, controlIndex);
    if (ref.element && !force && !frCanEditElement(record, formIndex, ref.elementIndex, true))
        ref.element = nullptr;
    return ref;
}

// Links or unlinks the records through the element; its change events run when a link changed.
// Answers whether one did.
bool changeRelationLinks(QWidget* window, RecordData& record, bool add, const std::vector<int32_t>& ids, int32_t elementId)
{
    if (ids.empty() || !neChangeRelLinks(add, record, int32_t(ids.size()), ids, elementId))
        return false;
    qeFieldChanged(window, record, elementId, false);
    return true;
}

std::vector<int32_t> selectedLinkedIds(const RelationGridRef& ref)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (ref.grid)
        tsGetSelectedRecordIds(*ref.grid, ids, count, true);
    ids.resize(size_t(std::max(count, 0)));
    return ids;
}

} // namespace

void elsChooseLinkedRecords(int16_t controlIndex, QWidget* window, RecordData& record, bool force)
{
    const RelationGridRef ref = editableRelation(window, record, controlIndex, true, force);
    if (!ref.element)
        return;
    int32_t formFilter = ParGetNum(ref.element->Params, QStringLiteral("rel_rectype"));
    int32_t folder = ParGetNum(ref.element->Params, QStringLiteral("rel_root"));
    QString recordList;
    const QString answer
        = suPickRecords(record, formFilter, QString(), folder, true, ref.element->Params, recordList);
    if (answer.isEmpty() || gPickerCancelTag == QLatin1String("1"))
        return;
    std::vector<int32_t> ids;
    for (const QString& part : answer.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const auto id = int32_t(mathSafeVal(part, true));
        if (id > 0)
            ids.push_back(id);
    }
    changeRelationLinks(window, record, true, ids, ref.element->Id);
}

void elsAddNewLinkedRecord(int16_t controlIndex, QWidget* window, RecordData& record, bool force)
{
    const RelationGridRef ref = editableRelation(window, record, controlIndex, true, force);
    if (!ref.element)
        return;
    const int32_t folder = ParGetNum(ref.element->Params, QStringLiteral("rel_root"));
    const int32_t formId = ParGetNum(ref.element->Params, QStringLiteral("rel_rectype"));
    if (folder == mainFolderId || !neIsFolder(folder)) {
        suMsgBox(txGetText(1456, 0), MsgBoxExclamation);
        return;
    }
    // Quiet: a loud creation would first leave the main window's record, which may be the very
    // record the new one is linked to.
    const RecordData made = qeNewRecord(folder, formId, gCurUser, true, true, QString(), true);
    if (made.Id <= 0)
        return;
    changeRelationLinks(window, record, true, {made.Id}, ref.element->Id);
}

void elsUnlinkSelectedRecords(int16_t controlIndex, QWidget* window, RecordData& record, bool force)
{
    const RelationGridRef ref = editableRelation(window, record, controlIndex, false, force);
    if (ref.element)
        changeRelationLinks(window, record, false, selectedLinkedIds(ref), ref.element->Id);
}

void elsDeleteSelectedRecords(int16_t controlIndex, QWidget* window, RecordData& record, bool force)
{
    const RelationGridRef ref = editableRelation(window, record, controlIndex, false, force);
    if (!ref.element)
        return;
    const int32_t elementId = ref.element->Id;
    const std::vector<int32_t> ids = selectedLinkedIds(ref);
    if (ids.empty())
        return;
    // Linked records may lie in different folders: each folder deletes its own.
    std::map<int32_t, std::vector<int32_t>> byFolder;
    for (const int32_t id : ids) {
        RecordData linked;
        if (neLoadQeRec(id, linked, false, false))
            byFolder[qeRecFolderId(linked)].push_back(id);
    }
    bool deleted = false;
    for (const auto& [folderId, inFolder] : byFolder) {
        FolderInfo folder;
        neLoadRoot(folderId, folder, false);
        deleted = pvDeleteRecords(gDatabase.curRecord, window, folder, int32_t(inFolder.size()), inFolder,
                      false, false, false)
            || deleted;
    }
    if (!deleted)
        return;
    // The links still name the deleted records; filling again drops them, as they are gone.
    elsFillRelationGrid(window, record, ref.formIndex, controlIndex, ref.elementIndex);
    qeFieldChanged(window, record, elementId, false);
}

void elsMoveSelectedLinks(int16_t controlIndex, QWidget* window, RecordData& record, int32_t targetElementId)
{
    const RelationGridRef ref = editableRelation(window, record, controlIndex, false, false);
    if (!ref.element)
        return;
    const FormDef& form = formAt(ref.formIndex);
    const int16_t targetIndex = frElementIndex(targetElementId, form);
    if (targetIndex < 0)
        return;
    const int32_t elementId = ref.element->Id;
    const int32_t linkId = ParGetNum(ref.element->Params, QStringLiteral("link_id"));
    if (ParGetNum(form.Elements[size_t(targetIndex)].Params, QStringLiteral("link_id")) == linkId) {
        suMsgBox(txGetText(1457, 0), MsgBoxExclamation);
        return;
    }
    // A refused unlink moves nothing: adding the links anyway would copy them.
    const std::vector<int32_t> ids = selectedLinkedIds(ref);
    if (changeRelationLinks(window, record, false, ids, elementId))
        changeRelationLinks(window, record, true, ids, targetElementId);
}

} // namespace korva
