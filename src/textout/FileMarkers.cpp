/*
 * Takes file markers out of a text and turns each into a copy of the stored file it names. The
 * extraction loop cuts a marker, then asks for its copy; the copy is made only after the owning
 * record proves to hold the file and the user proves able to read that record. Each copy gets a
 * fresh numbered folder, so the original names can be kept.
 */
#include "textout/FileMarkers.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/ElementKinds.h"
#include "store/FolderAccess.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"
#include "textout/OutputPaths.h"

#include <QDir>

#include <algorithm>

namespace korva {

namespace {

const QString markerStart = QStringLiteral("<FILE=");

// The record as stored when it was handed over as a bare header.
RecordData recordWithValues(const RecordData& record)
{
    // A record with values, or without a stored id, is used as it is; if loading fails, the bare
    // header is returned and its file list decides.
    if (record.Count > 0 || record.Id <= 0)
        return record;
    RecordData loaded;
    return neLoadQeRec(record.Id, loaded, false, true) ? loaded : record;
}

bool mayUseFile(int32_t fileId, const RecordData& owner)
{
    RecordData record = recordWithValues(owner);
    const std::vector<int32_t> files = recordFileIds(record);
    // Holding the file is tested first; read access to the record alone does not open files that
    // belong elsewhere.
    if (std::find(files.begin(), files.end(), fileId) == files.end())
        return false;
    // A record without a positive id is not looked up in the access rules; holding the file is
    // enough for it.
    return record.Id <= 0 || qeRecordAccess(record, false, -1, -1) >= accessRead;
}

// A new folder in the temporary folder, so that files added under the same name never
// replace each other.
QString newCopyFolder()
{
    // The number goes on counting between calls. With att1 and att2 left in the temporary folder,
    // the first call passes over both and makes att3.
    static int serial = 0;
    const QString temp = suGetTempFolder();
    for (;;) {
        const QString folder = temp + QStringLiteral("att") + QString::number(++serial);
        if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
            return folder + u'/';
        // If the folder still does not exist, it could not be created and another number would not
        // help, so the search gives up. If it exists, the name was taken and the next number is
        // tried.
        if (!QFileInfo::exists(folder))
            return {};
    }
}

} // namespace

QString ieMarkedFileCopy(const QString& value, const RecordData& owner)
{
    const int32_t fileId = ParGetNum(value, QStringLiteral("file_id"));
    if (!neIsFileElement(fileId))
        return {};
    if (!mayUseFile(fileId, owner)) {
        txLogEvent(QStringLiteral(
                       "A file marker names the stored file %1, which record %2 does not hold or the user "
                       "may not read; it is left out.")
                       .arg(fileId)
                       .arg(owner.Id),
            QStringLiteral("warning"), true);
        return {};
    }
    // The name comes from stored data, so its folder part is dropped and the rest cleaned before
    // it is joined to the new folder. An empty result falls back to the file's id, such as f12.
    QString name = safeFileNamePart(glFileName(ParGet(value, QStringLiteral("file_addedfrom"))));
    if (name.isEmpty())
        name = QStringLiteral("f") + QString::number(fileId);
    const QString folder = newCopyFolder();
    if (folder.isEmpty() || !engine::ffInFile(fileId, folder + name))
        return {};
    return folder + name;
}

QString ieExtractFileMarkers(const QString& text, int16_t& count, QStringList& paths, const RecordData& owner)
{
    count = 0;
    paths.clear();
    QString rest = text;
    bool reported = false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = rest.indexOf(markerStart, from);
        if (start < 0)
            break;
        // In "a<FILE=x>b" the marker starts at 1 and the search for ">" begins at 7 and finds 8.
        // The value is the one character "x", and removing 8 characters from 1 leaves "ab".
        const qsizetype end = rest.indexOf(u'>', start + markerStart.size());
        if (end < 0)
            break;
        const QString value = rest.mid(start + markerStart.size(), end - start - markerStart.size());
        // Removed before any check, so the marker vanishes from the text even when its file is
        // refused or over the limit.
        rest.remove(start, end - start + 1);
        // The text after the marker has moved up to its place, so the search goes on from there.
        from = start;
        if (count >= maxMarkerAttachments) {
            if (!reported)
                txLogEvent(QStringLiteral(
                               "A mail text names more than %1 files; the files past that are not attached.")
                               .arg(maxMarkerAttachments),
                    QStringLiteral("warning"), true);
            // Keeps the warning to one per text, however many markers follow.
            reported = true;
            continue;
        }
        const QString path = ieMarkedFileCopy(value, owner);
        if (path.isEmpty())
            continue;
        paths << path;
        ++count;
    }
    return rest;
}

} // namespace korva
