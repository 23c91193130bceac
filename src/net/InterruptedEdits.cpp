#include "net/InterruptedEdits.h"

#include "actions/RecordTitle.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"
#include "net/DbChangeSend.h"
#include "net/NetState.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/UserLookup.h"
#include "store/ValueType.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace korva {

namespace {

constexpr int16_t keptTexts = 1864; // 0 not stored, 1 kept in the file, 2 taken meanwhile, 3 not kept
constexpr QChar fieldSeparator = QChar(8);

struct InterruptedEdit {
    RecordData record; // as typed
    RecordData base;   // the server's version the edit began from, as cached here; Id 0 when unknown
    QString file;      // where its text is kept; "" when it could not be written
    QString fileError;
};

struct KeptEdits {
    std::vector<InterruptedEdit> edits;
    QString connection; // the server and login they were typed on
};

KeptEdits& keptEdits()
{
    static KeptEdits kept;
    return kept;
}

QString connectionKey()
{
    const QString& par = gNetState.netReconnectPar;
    return ParGet(par, QStringLiteral("address")) + u' ' + ParGet(par, QStringLiteral("port")) + u' '
        + ParGet(par, QStringLiteral("login"));
}

void tellNotStored(const QString& what, const QString& file, const QString& error)
{
    const QString kept = file.isEmpty() ? glFillPlaceholder(txGetText(keptTexts, 3), error)
                                        : glFillPlaceholder(txGetText(keptTexts, 1), QDir::toNativeSeparators(file));
    suMsgBox(what + QStringLiteral("\r\n\r\n") + kept, MsgBoxExclamation);
}

// The record as the messages name it: its title, or its number when it has none.
QString recordName(const RecordData& record)
{
    const QString title = frRecordTitle(record);
    return title.isEmpty() ? QString::number(record.Id) : title;
}

// The records this client is changing, as typed: the main window's and those of the other
// windows (the open-record pool), each once.
std::vector<RecordData> typedRecords()
{
    std::vector<RecordData> typed;
    const auto take = [&typed](const RecordData& record) {
        if (record.Id < 3 || !neRecBeingChanged(record.Id) || !qeRecChanged(record)
            || std::any_of(typed.begin(), typed.end(), [&record](const RecordData& r) { return r.Id == record.Id; }))
            return;
        typed.push_back(record);
        typed.back().PoolSlot = -1;
        typed.back().OwnSlot = -1;
    };
    take(pooledRecord(gDatabase.curRecord));
    for (int32_t slot = 0; slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size(); ++slot)
        if (gDatabase.openRecs[size_t(slot)].InUse)
            take(gDatabase.openRecs[size_t(slot)].Record);
    return typed;
}

// Ends this client's edit of a record without a change: the server frees its lock.
void freeRecord(int32_t recordId)
{
    RecordData free;
    free.Id = recordId;
    free.Changed = 0;
    (void)neCommitRecord(free, false, true); // an unchanged record is only released
}

// Asks for the record's lock again and saves the typed record when the server's is still the
// version the edit began from (nobody saved it meanwhile). False when the edit cannot be taken
// up: nothing was saved.
bool takeUp(const InterruptedEdit& edit)
{
    const int32_t id = edit.record.Id;
    if (!netSendDbChange(QStringLiteral("rec_change_begin") + fieldSeparator + QString::number(id), true, true))
        return false;
    neAddIdsToList(gDatabase.changingRecs, QString::number(id));
    const UserDef* me = userAtIndex(gCurUser);
    (void)neLockRecord(me ? me->Id : 0, id); // granted by the server just now; a stale entry stays with its holder
    RecordData stored;
    if (edit.base.Id != id || !neLoadQeRec(id, stored, true, true) || !neRecordsEqual(stored, edit.base)) {
        freeRecord(id);
        return false;
    }
    RecordData record = edit.record;
    record.Changed = -1;
    if (!neCommitRecord(record, false, false))
        return false;
    neRefreshOpenCopies(record);
    return true;
}

} // namespace

QString netKeepTypedText(const RecordData& record, QString& error)
{
    const QString data = suGetUserDataFolder();
    if (data.isEmpty()) {
        error = QStringLiteral("there is no folder for the user's data");
        return {};
    }
    const QString folder = data + QStringLiteral("Unsaved changes/");
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("the folder \"%1\" cannot be made").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    // Each value the user can give: under its element's name, else its field's number.
    const int16_t formIndex = frFormIndex(record.FormId);
    const FormDef* form = formIndex >= 0 ? &formAt(formIndex) : nullptr;
    QString text = recordName(record) + QStringLiteral("\n\n");
    for (int16_t i = 0; i < record.Count && size_t(i) < record.FieldIds.size() && size_t(i) < record.Values.size(); ++i) {
        const int32_t fieldId = record.FieldIds[size_t(i)];
        if (fieldId <= 0 || record.Values[size_t(i)].isEmpty())
            continue;
        QString name = QStringLiteral("Field %1").arg(fieldId);
        for (int32_t e = 0; form && e < form->ElementCount && size_t(e) < form->Elements.size(); ++e)
            if (form->Elements[size_t(e)].Id == fieldId && !form->Elements[size_t(e)].Name.isEmpty())
                name = form->Elements[size_t(e)].Name;
        text += name + QStringLiteral(": ") + record.Values[size_t(i)] + u'\n';
    }
    const QString path = folder
        + QStringLiteral("record %1 %2.txt")
              .arg(record.Id)
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss-zzz")));
    return writeWholeFile(path, text.toUtf8(), &error) ? path : QString();
}

void netKeepInterruptedEdits()
{
    KeptEdits kept;
    kept.connection = connectionKey();
    for (RecordData& record : typedRecords()) {
        InterruptedEdit edit;
        edit.record = std::move(record);
        if (!cachedRecord(recordCacheSlot(edit.record.Id), edit.base))
            edit.base.Id = 0;
        edit.file = netKeepTypedText(edit.record, edit.fileError);
        txLogEvent(QStringLiteral("The connection ended during the change of record %1; kept in \"%2\"%3")
                       .arg(edit.record.Id)
                       .arg(edit.file, edit.fileError.isEmpty() ? QString() : QStringLiteral(": ") + edit.fileError),
            QStringLiteral("net"));
        kept.edits.push_back(std::move(edit));
    }
    keptEdits() = std::move(kept);
}

void netTakeUpInterruptedEdits()
{
    // The edits wait for the server and the user they were typed on.
    if (keptEdits().connection != connectionKey())
        return;
    const KeptEdits kept = std::exchange(keptEdits(), KeptEdits {});
    for (const InterruptedEdit& edit : kept.edits) {
        if (takeUp(edit)) {
            if (!edit.file.isEmpty())
                QFile::remove(edit.file);
            continue;
        }
        tellNotStored(glFillPlaceholder(txGetText(keptTexts, 2), recordName(edit.record)), edit.file, edit.fileError);
    }
}

void netTellRefusedSave(int32_t recordId, const QString& why)
{
    RecordData typed;
    // The copy this client cached when it sent the change: what the user typed.
    (void)neLoadQeRec(recordId, typed, false, true); // an unreadable one keeps an empty text
    QString error;
    const QString file = netKeepTypedText(typed, error);
    gDatabase.cacheSlotMap.forget(recordId);
    RecordData stored;
    if (neLoadQeRec(recordId, stored, true, true))
        neRefreshOpenCopies(stored);
    txLogEvent(QStringLiteral("The server did not store the change of record %1: %2").arg(recordId).arg(why),
        QStringLiteral("net"));
    tellNotStored(glFillPlaceholder(txGetText(keptTexts, 0), recordName(typed)) + u' ' + why, file, error);
}

} // namespace korva
