#include "store/Attachments.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/WinFiles.h"
#include "platform/winapi/WinApi.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FileChecks.h"
#include "store/FileElements.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/TypedValues.h"
#include "store/WriteFailure.h"

#include <algorithm>

namespace korva {

namespace {

const QString filenKey = QStringLiteral("filen");

// What the shell answers when no program is associated with the file's type.
constexpr int shellNoAssociation = 31;

// One more than the highest n of the entry keys ("file" n "id", "addedfrom", "modified", "size")
// the list holds. Every attachment below "filen" has its keys, so this bounds an honest count and
// caps a damaged one.
int32_t storedEntries(const QString& list)
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(list, keys, values, count);
    int32_t entries = 0;
    for (int32_t i = 0; i < count; ++i) {
        const QStringView key(keys[i]);
        if (!key.startsWith(QLatin1String("file")))
            continue;
        qsizetype end = 4;
        while (end < key.size() && end < 14 && key.at(end).isDigit())
            ++end;
        const QStringView suffix = key.mid(end);
        if (end == 4 || !(suffix == u"id" || suffix == u"addedfrom" || suffix == u"modified" || suffix == u"size"))
            continue;
        const int64_t n = key.mid(4, end - 4).toLongLong();
        entries = int32_t(std::min<int64_t>(std::max<int64_t>(entries, n + 1), INT32_MAX));
    }
    return entries;
}

} // namespace

QString attachmentEntryKey(int32_t n, const QString& suffix) { return QStringLiteral("file") + QString::number(n) + suffix; }

int32_t attachmentCount(const QString& list)
{
    const int32_t count = ParGetNum(list, filenKey);
    return count <= 0 ? 0 : std::min(count, storedEntries(list));
}

std::vector<int32_t> attachmentElementIds(const QString& list)
{
    std::vector<int32_t> ids;
    const int32_t count = attachmentCount(list);
    for (int32_t n = 0; n < count; ++n)
        ids.push_back(ParGetNum(list, attachmentEntryKey(n, QStringLiteral("id"))));
    return ids;
}

AttachOutcome qeAttachFile(RecordData& record, const QString& path)
{
    if (!neCheckFile(path, false, true, false))
        return AttachOutcome::FileRefused;
    const int64_t size = winFileSize(path);
    if (size > maxAttachmentBytes) {
        suMsgBox(txGetText(1111, 3) + path + txGetText(1111, 5), MsgBoxCritical);
        return AttachOutcome::FileRefused;
    }
    txLogEvent(QStringLiteral("qeAddFileToRecord Begin. Size=") + QString::number(size) + QStringLiteral(", RecID=")
                   + QString::number(record.Id),
               QStringLiteral("debug"));
    if (!scriptLink().beginRecordEdit(QString::number(record.Id)))
        return AttachOutcome::RecordRefused;
    int32_t elementId = 0;
    if (!neStoredOrTold(neFileElementOp(1, path, elementId, false)))
        return AttachOutcome::RecordRefused;
    FileTimeParts written;
    winGetFileTimeParts(path, written);

    QString list = qeGetData(record, fieldAttachments);
    const int32_t n = attachmentCount(list);
    ParSet(list, attachmentEntryKey(n, QStringLiteral("id")), QString::number(elementId));
    ParSet(list, attachmentEntryKey(n, QStringLiteral("addedfrom")), path);
    ParSet(list, attachmentEntryKey(n, QStringLiteral("modified")), neFileTimeText(written));
    ParSet(list, attachmentEntryKey(n, QStringLiteral("size")), QString::number(size));
    ParSet(list, filenKey, QString::number(n + 1));
    if (!qeSetData(record, fieldAttachments, list, false, QString()))
        return AttachOutcome::RecordRefused;

    recordViewLink().fileAttached(path);
    if (record.Id == gDatabase.curRecord.Id) {
        recordViewLink().showRecordMenus();
    }
    txLogEvent(QStringLiteral("qeAddFileToRecord End."), QStringLiteral("debug"));
    return AttachOutcome::Attached;
}

bool qeAddFileToRecord(RecordData& record, const QString& path)
{
    return qeAttachFile(record, path) == AttachOutcome::Attached;
}

bool qeCanAddAttachments(const RecordData& record, int32_t count)
{
    if (attachmentCount(qeGetData(record, fieldAttachments)) + count <= maxAttachments)
        return true;
    suMsgBox(glFillPlaceholder(txGetText(800, 2), maxAttachments), MsgBoxExclamation);
    return false;
}

void qeOpenAttachment(int32_t elementId, const QString& path, int32_t recordId)
{
    f2ForgetOpenedFile(elementId);
    const int answer = winapi::shellOpen(path, [path](int failure) {
        const int16_t item = failure == shellNoAssociation ? 2 : 0;
        suMsgBox(glFillPlaceholder(txGetText(1120, item), glFileName(path)) + txGetText(1120, 1), MsgBoxExclamation);
    });
    if (answer <= 32 && answer != shellNoAssociation)
        return;
    letWindowsCatchUp();
    if (qeRecordAccessById(recordId, false, -1) < 2)
        return;
    if (gDatabase.openedFileCount < openedFileRing)
        ++gDatabase.openedFileCount;
    OpenedFile& entry = gDatabase.openedFiles[size_t(gDatabase.openedFileNext)];
    entry.Path = path;
    entry.ElementId = elementId;
    entry.RecordId = recordId;
    entry.DbPath = gDatabase.head.FilePath;
    winGetFileTimeParts(path, entry.FileTime);
    gDatabase.openedFileNext = int16_t((gDatabase.openedFileNext + 1) % openedFileRing);
}

} // namespace korva
