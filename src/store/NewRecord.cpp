#include "store/NewRecord.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/TextCodec.h"
#include "common/NowStamp.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "common/WinServices.h"
#include "platform/engine/Engine.h"
#include "store/AccessRefused.h"
#include "store/BatchCommit.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderRecordList.h"
#include "store/FolderTreeList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NetMode.h"
#include "store/NewObjects.h"
#include "store/OpenRecordPool.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/ShareLink.h"
#include "store/TableStyleList.h"
#include "store/UserIdText.h"
#include "store/UsersGroups.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
constexpr int16_t idElementDoing = 5; // "doing" of an ID element (a value field of kind 3)

const UserDef* userAt(int32_t userIndex)
{
    return userIndex >= 0 && size_t(userIndex) < gDatabase.users.size() ? &gDatabase.users[size_t(userIndex)]
                                                                        : nullptr;
}

// The acting user's id; 0 in a database without users.
int32_t actingUserId(int32_t userIndex)
{
    const UserDef* user = userAt(userIndex);
    return user ? user->Id : 0;
}

// The acting user when that user's group makes its members owners, else the first user.
int32_t newOwnerId(int32_t userIndex)
{
    const UserDef* user = userAt(userIndex);
    if (user && user->GroupIndex >= 0 && size_t(user->GroupIndex) < gDatabase.groups.size()
        && ParGetNum(gDatabase.groups[size_t(user->GroupIndex)].Params, QStringLiteral("owner")) == 1)
        return user->Id;
    return gDatabase.users.empty() ? 0 : gDatabase.users.front().Id;
}

// Taken by value and moved on: a text handed over whole is not copied (a copy of a shared text
// is a locked count up, and one more down when it goes).
void put(RecordData& record, int32_t fieldId, QString value)
{
    int16_t position = -2;
    qePutData(record, fieldId, std::move(value), position);
}

bool hasDefault(const FormDef& form, int32_t fieldId)
{
    const int32_t count = std::min<int32_t>(form.DefaultCount, int32_t(form.DefaultFieldIds.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (form.DefaultFieldIds[size_t(i)] == fieldId)
            return true;
    }
    return false;
}

// The first entry of a combo element's list, when a line break follows at least one character.
QString firstListEntry(const QString& list)
{
    const qsizetype end = list.indexOf(QLatin1String("\r\n"));
    return end >= 1 ? list.left(end) : QString();
}

RecordData emptyResult()
{
    RecordData record;
    record.Id = 0;
    return record;
}

// What an element gives a new record, as its parameters say. Read once and kept with a copy of
// the parameters: while the element's text is that very buffer (ours holds a reference, so a
// change would have given the element a buffer of its own), the reading stands.
struct ElementStart {
    QString params;
    int16_t kind = -1;
    QString firstEntry;       // a list of combo_type 0: its first entry
    int32_t initTextType = 0; // a text with initdatetime 1: its ttype (3 today, 4 the time)
};

ElementStart readElementStart(const ElementDef& element)
{
    ElementStart start{element.Params, element.Kind, {}, 0};
    if (element.Kind == ElCombo && ParGetNum(element.Params, QStringLiteral("combo_type")) == 0)
        start.firstEntry = firstListEntry(ParGet(element.Params, QStringLiteral("liststr")));
    if (element.Kind == ElText && mathSafeVal(ParGet(element.Params, QStringLiteral("initdatetime")), true) == 1)
        start.initTextType = ParGetNum(element.Params, QStringLiteral("ttype"));
    return start;
}

// The readings of the forms' elements, by form index and element index.
std::array<std::vector<ElementStart>, formSlots> gElementStarts;

const ElementStart& elementStart(int16_t formIndex, size_t index, const ElementDef& element)
{
    std::vector<ElementStart>& starts = gElementStarts[size_t(formIndex)];
    if (starts.size() <= index)
        starts.resize(index + 1);
    ElementStart& start = starts[index];
    if (start.kind != element.Kind || start.params.constData() != element.Params.constData()
        || start.params.size() != element.Params.size())
        start = readElementStart(element);
    return start;
}

void appendToFolder(FolderInfo& folder, int32_t recordId)
{
    if (folder.RecordIds.size() <= size_t(folder.RecordCount))
        suResizeFolderRecordList(folder, folder.RecordCount + 1);
    folder.RecordIds[size_t(folder.RecordCount)] = recordId;
    ++folder.RecordCount;
}

} // namespace

void qeChooseTableStyle(FolderInfo& folder, int32_t formId)
{
    const DbHead& head = gDbHead;
    const int32_t count = std::clamp<int32_t>(head.TableStyleCount, 0, int32_t(head.TableStyles.size()));
    const int32_t current = tsFindStyleById(head.TableStyles.data(), count, folder.TableStyleId);
    if (current >= 0 && ParGetNum(head.TableStyles[size_t(current)], QStringLiteral("ts_form_id")) == formId)
        return;
    for (int32_t i = 0; i < count; ++i) {
        if (ParGetNum(head.TableStyles[size_t(i)], QStringLiteral("ts_form_id")) == formId) {
            folder.TableStyleId = ParGetNum(head.TableStyles[size_t(i)], QStringLiteral("ts_id"));
            return;
        }
    }
}

RecordData qeCreateRecord(int32_t formId)
{
    RecordData record;
    neInitRecord(record);
    // The element is written by the record's first save, in one statement with its values.
    record.Id = f2ReserveElId();
    record.FormId = formId;
    record.Changed = -1;
    record.Bare = true;
    return record;
}

void qeInitNewRecord(RecordData& record, int32_t formId, const QString& initialValues, int32_t userIndex)
{
    record.FormId = formId;
    const int16_t formIndex = frFormIndex(formId);
    const FormDef* form = formIndex >= 0 ? &formAt(formIndex) : nullptr;
    // Room for the owner and its four stamps, the defaults and a value of each element at once:
    // values put one by one would otherwise grow the lists again and again.
    size_t room = 5;
    if (form)
        room += size_t(std::max<int32_t>(form->DefaultCount, 0))
            + size_t(std::max<int32_t>(form->ElementCount, 0));
    sizeRecordValues(record, 0, room);

    if (form) {
        const int32_t count = std::min<int32_t>(
            form->DefaultCount, int32_t(std::min(form->DefaultFieldIds.size(), form->DefaultTexts.size())));
        for (int32_t i = 0; i < count; ++i)
            put(record, form->DefaultFieldIds[size_t(i)], form->DefaultTexts[size_t(i)]);
    }
    QString userId = userIdText(actingUserId(userIndex));
    // One time for both stamps: a record is made and changed at the same second. Put in the
    // order of their field ids, each goes after the last without a search.
    static_assert(fieldChangedBy < fieldChangedAt && fieldChangedAt < fieldCreatedBy
        && fieldCreatedBy < fieldCreatedAt && fieldCreatedAt < fieldOwner);
    QString now = nowStampText();
    put(record, fieldChangedBy, userId);
    put(record, fieldChangedAt, now);
    put(record, fieldCreatedBy, std::move(userId));
    put(record, fieldCreatedAt, std::move(now));
    put(record, fieldOwner, userIdText(newOwnerId(userIndex)));
    if (!form)
        return;

    const int32_t elements = std::min<int32_t>(form->ElementCount, int32_t(form->Elements.size()));
    for (int32_t i = 0; i < elements; ++i) {
        const ElementDef& element = form->Elements[size_t(i)];
        const ElementStart& start = elementStart(formIndex, size_t(i), element);
        if (!start.firstEntry.isEmpty() && !hasDefault(*form, element.Id))
            put(record, element.Id, start.firstEntry);
        if (start.initTextType == 3)
            put(record, element.Id, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        else if (start.initTextType == 4)
            put(record, element.Id, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        if (!initialValues.isEmpty()) {
            const QString encoded = ParGet(initialValues, QStringLiteral("el") + QString::number(element.Id));
            if (gParFound) {
                QString value = txDecodeString(encoded);
                qeNormalizeValue(formIndex, element.Id, value);
                put(record, element.Id, std::move(value));
            }
        }
    }
    if (initialValues.isEmpty())
        qeAssignCounters(record, formIndex);
}

void qeAssignCounters(RecordData& record, int16_t formIndex)
{
    if (formIndex < 0 || formIndex >= formLimit)
        return;
    FormDef& form = formAt(formIndex);
    const int32_t elements = std::min<int32_t>(form.ElementCount, int32_t(form.Elements.size()));
    for (int32_t i = 0; i < elements; ++i) {
        ElementDef& element = form.Elements[size_t(i)];
        if (element.Kind != ElValueButton
            || mathSafeVal(ParGet(element.Params, QStringLiteral("doing")), true) != idElementDoing)
            continue;
        const QString next = cstr(val(ParGet(element.Params, QStringLiteral("rec_uid"))) + 1);
        ParSet(element.Params, QStringLiteral("rec_uid"), next);
        put(record, element.Id, next);
    }
}

RecordData qeNewRecord(int32_t folderId, int32_t formId, int32_t userIndex, bool quiet, bool doNotShow,
    const QString& initialValues, bool throughWindow)
{
    gDatabase.newRecordDone = 0;
    if (!neFormExists(formId)) {
        const int16_t shownForm = recordViewLink().mainFormIndex();
        formId = formIdAt(shownForm >= 0 ? shownForm : 0);
    }
    const int16_t formIndex = frFormIndex(formId);
    if (!neIsFolder(folderId))
        folderId = gDatabase.curFolder.Id;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    if (qeRootAccess(folder, userIndex, accessChange) < accessChange) {
        gDatabase.accessRefused = -1;
        return emptyResult();
    }
    if (!qeCanAddRecords(folder, 1, false, false))
        return emptyResult();
    const int32_t requiredForm = ParGetNum(folder.Params, QStringLiteral("root_rectype"));
    if (requiredForm >= 1 && requiredForm != formId) {
        suMsgBox(glFillPlaceholder(txGetText(3065, 1), formNameOfId(requiredForm)), MsgBoxExclamation);
        return emptyResult();
    }
    // Left only once the record may be made: a refused Add keeps the shown record shown.
    if (!quiet && !recordViewLink().leaveShownRecord(true))
        return emptyResult();

    if (throughWindow) {
        RecordData made = qeNewRecord(folderId, formId, gCurUser, true, doNotShow, initialValues, false);
        if (made.Id <= 0)
            return made;
        recordViewLink().openNewRecordEditor(made.Id, formIndex);
        if (gDatabase.newRecordCancelled) {
            FolderInfo target;
            neLoadRoot(folderId, target, false);
            scriptLink().deleteRecords(
                gDatabase.curRecord, mainWindowLink().window(), target, 1, {made.Id}, false, false, false);
            return emptyResult();
        }
        RecordData result;
        (void)neLoadQeRec(made.Id, result, false, false); // the record was just stored: it reads back
        gDatabase.newRecordDone = -1;
        return result;
    }

    if (gNetMode == 2) {
        const QString request = QStringLiteral("new_record") + fieldSeparator + QString::number(folderId)
                                + fieldSeparator + QString::number(formId) + fieldSeparator + winBoolToText(quiet)
                                + fieldSeparator + initialValues;
        const RecordData made = shareLink().requestNewRecord(request);
        gDatabase.newRecordDone = -1;
        return made;
    }

    RecordData record;
    {
        // The record and its folder are stored together or not at all.
        engine::Batch batch;
        record = qeCreateRecord(formId);
        if (record.Id <= 0) {
            (void)finishStoreBatch(batch, false, {}); // nothing was written: it undoes the batch and tells the user
            return emptyResult();
        }
        record.FolderId = folder.Id;
        qeInitNewRecord(record, formId, initialValues, userIndex);
        const bool stored = neSaveQeRec(record, -1);
        if (folder.RecordCount == 0)
            qeChooseTableStyle(folder, record.FormId);
        appendToFolder(folder, record.Id);
        if (!finishStoreBatch(batch, stored && neSaveRoot(folder.Id, folder, true), {record.Id, folder.Id}))
            return emptyResult();
    }

    const bool shownFolder = gDatabase.curFolder.Id == folder.Id;
    if (!doNotShow && shownFolder) {
        if (!gDatabase.curFolder.NoRecordShown) {
            recordViewLink().setGridRedraw(false);
            int32_t id = record.Id;
            lstAddRec(id);
            recordViewLink().setGridRedraw(true);
        } else if (!quiet) {
            recordViewLink().showFolder(folder.Id, record.Id, false);
        }
    }
    if (!quiet && !doNotShow
        && !(gDatabase.curFolder.Id == record.FolderId && gDatabase.curFolder.NoRecordShown))
        recordViewLink().showRecord(record.Id, false, false, false);
    qeRootChanged(folder);

    if (!quiet && !doNotShow) {
        recordViewLink().focusFirstElement();
        // Granted just before, the mark is refused only by a full record (told).
        if (scriptLink().beginRecordEdit(QString::number(gDatabase.curRecord.Id)))
            (void)qeSetData(gDatabase.curRecord, fieldEditingUser, QString::number(actingUserId(userIndex)), false,
                QString());
        recordViewLink().showRecordAccess(gDatabase.curRecord);
    }

    shareLink().sendToOthers(0, QStringLiteral("DONE"),
        QStringLiteral("new_record") + fieldSeparator + QString::number(record.FolderId) + fieldSeparator
            + QString::number(record.Id));
    gDatabase.newRecordDone = -1;
    return record;
}

} // namespace korva
