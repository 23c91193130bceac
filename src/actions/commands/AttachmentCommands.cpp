/*
 * Runs the script commands that add, remove and save the attachments of the context record. The
 * attachments are one text value of the record, read with qeGetData, addressed by an index from 0
 * and written back with qeSetData. Attaching first turns its parameters into a list of paths and
 * then treats each path by the mode. After a change the record's menus are built again, because
 * they show the attachments.
 */
#include "actions/commands/AttachmentCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/commands/CommandWindowsLink.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "common/WholeFile.h"
#include "common/WildcardMask.h"
#include "common/WinFiles.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/FileChecks.h"
#include "store/FileElements.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace korva {

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// The name is the last part of the path stored under "addedfrom"; name matching in these commands
// goes by it.
QString attachmentName(const QString& list, int32_t n)
{
    return glFileName(ParGet(list, attachmentEntryKey(n, QStringLiteral("addedfrom"))));
}

// The file P1 names, or the plain files of the folder P1 that match the mask, by name.
QStringList filesToAttach(const QString& source, QString mask)
{
    // A source that is itself a file is taken alone, and the mask is not applied to it.
    if (neCheckFile(source, true, true, false))
        return {source};
    if (!neFolderExists(source))
        return {};
    // A directory search takes "*.*" for every file, with an extension or without.
    if (mask.isEmpty() || mask == QLatin1String("*.*"))
        mask = QStringLiteral("*");
    const QDir folder(source);
    QStringList paths;
    for (const QString& name : folder.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

// Attaches the file in place of the record's older attachments of its name; nothing when it
// has none. The new attachment is added before the old ones go, so that a file that cannot be
// added leaves them where they were.
bool replaceOlderAttachments(RecordData& record, const QString& path)
{
    FileTimeParts written;
    winGetFileTimeParts(path, written);
    const QString fileTime = neFileTimeText(written);
    const QString name = glFileName(path);
    const QString before = qeGetData(record, fieldAttachments);
    std::vector<int16_t> older;
    // Walking down puts the highest index first in older, so deleting one entry cannot shift
    // another still to go: with 1 and 3 outdated, 3 is deleted before 1.
    for (int32_t n = attachmentCount(before) - 1; n >= 0; --n) {
        // The times are compared as text, and an attachment with the same time as the file does
        // not count as older.
        if (attachmentName(before, n) == name
            && ParGet(before, attachmentEntryKey(n, QStringLiteral("modified"))) < fileTime)
            older.push_back(int16_t(n));
    }
    if (older.empty() || !qeAddFileToRecord(record, path))
        return false;
    // The list is read again because the add changed it. The indexes in older were taken before,
    // so they hold only while the add leaves earlier entries in place.
    QString list = qeGetData(record, fieldAttachments);
    for (const int16_t n : older)
        attDelete(list, n);
    return qeSetData(record, fieldAttachments, list, false, QString());
}

bool attachOne(ActionContext& context, const QString& path, const QString& mode)
{
    if (mode == QLatin1String("replace_by_date"))
        return replaceOlderAttachments(context.Record, path);
    if (mode == QLatin1String("parse")) {
        commandWindowsLink().parseByKeywords(neReadTextFile(path), context.Record);
        // Parsing attaches nothing, so the file is not counted and the answer stays "0" for this
        // mode.
        return false;
    }
    return qeAddFileToRecord(context.Record, path);
}

} // namespace

QString actAttachFiles(ActionContext& context)
{
    // The mode is compared as written in P3, while the source and the mask are expanded first.
    const QString mode = context.Action.P[2];
    int32_t attached = 0;
    for (const QString& path : filesToAttach(context.expanded(0), context.expandedTrimmed(1))) {
        if (attachOne(context, path, mode))
            ++attached;
    }
    if (attached > 0)
        commandWindowsLink().buildRecordMenus(context.Form, context.Record);
    return QString::number(attached);
}

QString actAttachNewFile(ActionContext& context)
{
    // Only a file name: the file stays inside the temporary folder whatever the text holds.
    const QString name = glFileName(context.expanded(0));
    const QString content = context.expanded(1);
    const QString fail = QStringLiteral("Error while creating attachment: ");
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        pvLogScriptError(fail + QStringLiteral("no file name is given"));
        return QStringLiteral("0");
    }
    const QString path = suGetTempFolder() + name;
    QString error;
    // The line break is part of the content, so the text "abc" gives a file of five bytes.
    if (!writeWholeFile(path, (content + lineBreak).toUtf8(), &error)) {
        pvLogScriptError(fail + error);
        return QStringLiteral("0");
    }
    if (!qeAddFileToRecord(context.Record, path))
        pvLogScriptError(fail + QStringLiteral("the file ") + path + QStringLiteral(" could not be attached"));
    return QStringLiteral("0");
}

QString actDeleteAttachments(ActionContext& context)
{
    // An access level below 2 ends the command before the list is read.
    if (qeRecordAccess(context.Record, false, -1, -1) < 2)
        return QStringLiteral("0");
    const QString mask = context.expanded(0);
    QString list = qeGetData(context.Record, fieldAttachments);
    int32_t removed = 0;
    // Counting down keeps the indexes still to be visited valid after a deletion.
    for (int32_t n = attachmentCount(list) - 1; n >= 0; --n) {
        if (glMatchMask(attachmentName(list, n), mask, true)) {
            attDelete(list, int16_t(n));
            ++removed;
        }
    }
    // The deletions so far touched only the local list; they count once the record has taken it.
    if (!qeSetData(context.Record, fieldAttachments, list, false, QString()))
        return QStringLiteral("0");
    if (removed > 0) {
        // The record bar belongs to the main window, so it is drawn only when that window's
        // current record was changed.
        if (context.Record.Id == gDatabase.curRecord.Id)
            commandWindowsLink().drawRecordBar(context.Record);
        commandWindowsLink().buildRecordMenus(context.Form, context.Record);
    }
    return QString::number(removed);
}

QString actSaveAttachments(ActionContext& context)
{
    const QString folder = context.expanded(0);
    const QString mask = context.expanded(1);
    const QString list = qeGetData(context.Record, fieldAttachments);
    QString saved;
    const int32_t count = attachmentCount(list);
    for (int32_t n = 0; n < count; ++n) {
        if (!glMatchMask(attachmentName(list, n), mask, true))
            continue;
        const QString path = neExtractFileValue(list, n, folder, QStringLiteral("try_save_old_name"));
        // A file that could not be written is left out.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        if (!saved.isEmpty())
            saved += lineBreak;
        // The name is taken from the path written, which can differ from the attachment's own
        // name.
        saved += glFileName(path);
    }
    return saved;
}

} // namespace korva
