#include "mainwindow/RecordChanges.h"

#include "actions/PickerCancelMark.h"
#include "actions/RecordEditBegin.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessRightsEdit.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FormPick.h"
#include "dialogs/ListPicker.h"
#include "exchange/RecordAccessText.h"
#include "folderview/FolderShow.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/CommandRecords.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "platform/ui/Menu.h"
#include "records/FieldMap.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementEvents.h"
#include "store/FieldCache.h"
#include "store/FieldText.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"
#include "tableview/SelectedRecords.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr int16_t textTypeFormula = 2;

// Hides the progress display however the work ends.
struct ProgressClose {
    ~ProgressClose() { suShowProgress(200); }
};

// A form and a record are shown in the main window.
bool recordShown() { return gCurFormIndex >= 0 && gDatabase.curRecord.Id != -1 && !gCurFolderNoRecords; }

bool onlyShownRecord()
{
    const MainForm* form = MainForm::loaded();
    return form && form->mnuRecord->Tag() == QLatin1String("onlyone");
}

// The command's records; none when nothing is to be done.
std::vector<int32_t> commandRecords()
{
    int32_t count = 0;
    std::vector<int32_t> ids;
    pvGetCommandRecords(onlyShownRecord(), count, ids);
    ids.resize(size_t(std::max(count, 0)));
    return ids;
}

void showRecordProgress(size_t done, size_t count) { suShowProgress(double(done) * 100.0 / double(count)); }

// The value of the field as the question names it: a formula field shows its formula.
QString shownValue(const ElementDef& element)
{
    if (element.Kind == ElText && element.TextType == textTypeFormula)
        return neFormulaText(qeGetData(gDatabase.curRecord, element.Id));
    return qeFieldText(gDatabase.curRecord, element.Id, false, false, QString());
}

// Sets the field in one record of the list and commits it; progress calls of the work on it
// are ignored. False when the record could not be stored (the store has told the user).
bool equalizeRecord(int32_t recordId, const ElementDef& element, const QString& value, bool runChangeScript)
{
    const QScopedValueRollback hold(gProgram.progressHold, true);
    RecordData record;
    if (recordId == gDatabase.curRecord.Id || !neLoadQeRec(recordId, record, false, false))
        return true;
    if (qeSetData(record, element.Id, value, false, QStringLiteral("equalize")) && runChangeScript)
        qeFieldChanged(MainForm::loaded(), record, element.Id, false);
    return neCommitOrDropRecord(record, false, false);
}

// The record's values carried over to the target form by the field map; values of negative
// field ids stay as they are. The record's change is asked for first, so that the copy is stored
// even when no value of it changes (a map that takes none over); a refusal was told and leaves
// the record as it is. False when the copy could not be stored.
bool convertRecord(RecordData& record, const FormDef& source, int16_t targetIndex)
{
    if (!pvBeginRecordEdit(QString::number(record.Id)))
        return true;
    const FormDef& target = formAt(targetIndex);
    RecordData copy = record;
    for (int16_t i = copy.Count - 1; i >= 0; --i)
        if (copy.FieldIds[size_t(i)] > 0)
            (void)qeDeleteData(copy, copy.FieldIds[size_t(i)]); // every id taken from the record's own list is present
    const size_t mapped = std::min(source.Elements.size(), gFieldMap.size());
    for (size_t i = 0; i < mapped; ++i) {
        const int32_t targetId = gFieldMap[i];
        const int16_t targetElement = targetId > 0 ? frElementIndex(targetId, target) : int16_t(-1);
        if (targetElement < 0)
            continue;
        const ElementDef& element = source.Elements[i];
        QString value = element.Kind == ElRichText && target.Elements[size_t(targetElement)].Kind != ElRichText
            ? qeFieldText(record, element.Id, false, false, QString())
            : qeGetData(record, element.Id);
        qeNormalizeValue(targetIndex, targetId, value);
        if (!qeSetData(copy, targetId, value, true, QString()))
            return false; // told; the record keeps its type
    }
    copy.FormId = target.Id;
    copy.Changed = -1;
    return neCommitOrDropRecord(copy, false, false);
}

} // namespace

void pvEqualizeField()
{
    if (!recordShown())
        return;
    const std::vector<int32_t> ids = commandRecords();
    if (ids.empty())
        return;
    const FormDef& form = formAt(gCurFormIndex);
    const int32_t fieldId = suPickField(form.Id, -1, QString(), txGetText(1805, 0), QStringLiteral("editable"), -1);
    if (fieldId == -1)
        return;
    const int16_t elementIndex = frElementIndex(fieldId, form);
    if (elementIndex < 0)
        return;
    const ElementDef element = form.Elements[size_t(elementIndex)];
    if (element.Kind == ElImage || element.Kind == ElRelationGrid || !neElementHoldsData(element, true)) {
        suMsgBox(txGetText(1805, 2), MsgBoxExclamation);
        return;
    }
    QString question = txGetText(1805, 1);
    glReplaceNoCase(question, QStringLiteral("[*1]"), element.Name, false);
    glReplaceNoCase(question, QStringLiteral("[*2]"), shownValue(element), false);
    bool runChangeScript = false;
    if (ParGetNum(element.Params, QStringLiteral("onchange_use")) == 1) {
        const int32_t answer = suMsgBox(txGetText(1807, 0), MsgBoxYesNoCancel | MsgBoxQuestion);
        if (answer == AnswerCancel)
            return;
        runChangeScript = answer == AnswerYes;
    }
    if (suMsgBox(question, MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
        return;
    const QString value = qeGetData(gDatabase.curRecord, fieldId);
    ProgressClose close;
    suShowProgress(0);
    // A record that cannot be stored ends the work: the ones after it would fail the same way.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!equalizeRecord(ids[i], element, value, runChangeScript))
            return;
        showRecordProgress(i, ids.size());
    }
}

void pvChangeRecordsForm()
{
    if (!netRequireLocal(false) || gProgram.progressShown || !recordShown())
        return;
    const std::vector<int32_t> ids = commandRecords();
    if (ids.empty())
        return;
    const FormDef source = formAt(gCurFormIndex);
    int32_t targetId = source.Id;
    if (gDatabase.head.FormCount >= 2) {
        targetId = suPickForm(source.Id, txGetText(64, 0), QString());
        if (listPickerCancelled())
            return;
    }
    const int16_t targetIndex = frFormIndex(targetId);
    if (targetIndex < 0)
        return;
    suMapFormFields(source, formAt(targetIndex), targetId == source.Id);
    if (listPickerCancelled())
        return;
    const bool onlyOne = onlyShownRecord();
    bool showAgain = false;
    ProgressClose close;
    for (size_t i = 0; i < ids.size(); ++i) {
        showRecordProgress(i, ids.size());
        RecordData record;
        if (!neLoadQeRec(ids[i], record, false, true))
            continue;
        if (qeRecFolderId(record) == gDatabase.curFolder.Id)
            showAgain = true;
        if ((onlyOne && record.Id != gDatabase.curRecord.Id) || record.FormId != source.Id)
            continue;
        if (qeCanEditRecord(record, false) && !convertRecord(record, source, targetIndex))
            break;
    }
    if (showAgain)
        frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

void pvSetRecordsAccess()
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetSelectedRecordIds(ids, count, true);
    if (count <= 0)
        return;
    ids.resize(size_t(count));
    for (int32_t id : ids) {
        if (qeRecordAccessById(id, false, -1) < accessFull) {
            suMsgBox(txGetText(2535, 0), MsgBoxInformation);
            return;
        }
    }
    QString list;
    pvJoinIdList(ids, list, count, QStringLiteral(" "));
    if (!pvBeginRecordEdit(list))
        return;
    RecordData first;
    (void)neLoadQeRec(ids.front(), first, false, true); // pvBeginRecordEdit has checked the records just before
    QString access = ieRecordAccessGet(first);
    const bool confirmed
        = suEditAccessRights(access, gDatabase.curFolder.Params, txGetText(2535, 1), QString());
    // Every record's edit is ended; after a record that could not be stored the rest are left
    // unchanged, since they would fail the same way.
    bool storing = confirmed;
    for (int32_t id : ids) {
        RecordData record;
        if (!neLoadQeRec(id, record, false, false))
            continue;
        if (storing && !ieRecordAccessSet(access, record, true)) {
            storing = false; // told once; the records after it would be refused the same way
            record.Changed = 0; // the commit below only ends the edit, storing no part of it
        }
        if (!neCommitOrDropRecord(record, false, false))
            storing = false;
    }
}

} // namespace korva
