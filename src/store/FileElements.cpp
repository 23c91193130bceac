/*
 * Stores outside files as elements, replaces or deletes them, and writes them back to disk. Each
 * operation goes either to the server, when gNetMode is 2, or straight to the engine. Replacing
 * and deleting then pass through neFileElementChanged, which drops what was remembered of the old
 * content. Extraction counts on that, because a copy named after its element id is reused without
 * comparing it with the element.
 */
#include "store/FileElements.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "base/Progress.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/FileNames.h"
#include "store/IdMaps.h"
#include "store/NetFileOperation.h"
#include "store/NetMode.h"
#include "store/UniquePath.h"

#include <QFile>

namespace korva {

namespace {

constexpr double progressHidden = 200;

// Asks the server until it answers, showing its progress; answers its final result.
int32_t serverFileOperation(int16_t operation, const QString& path, int32_t& elementId)
{
    int32_t result = 0;
    for (;;) {
        ffnFileOperation(operation, path, elementId, result);
        // A negative result means the server is still working: -40 is shown as progress 40 and the
        // call is repeated. Operation 3 takes its first answer as final, whatever its sign.
        if (result >= 0 || operation == 3)
            break;
        suShowProgress(-double(result), txGetText(2590, operation == 1 ? 0 : 1));
    }
    suShowProgress(progressHidden);
    return result;
}

// The target, or "" when the file could not be written (the log says why).
QString writeElement(int32_t elementId, const QString& target)
{
    if (engine::ffInFile(elementId, target))
        return target;
    txLogEvent(QStringLiteral("The stored file could not be written to ") + target + QStringLiteral(": ")
                   + engine::lastError(),
               QStringLiteral("error"));
    return {};
}

} // namespace

bool neFileElementOp(int16_t operation, const QString& path, int32_t& elementId, bool keepTempCopy)
{
    if (gNetMode == 2) {
        if (operation == 3) {
            const bool done = serverFileOperation(3, QString(), elementId) > 0;
            // Done even when the server did not confirm the deletion, as in the local branch
            // below; the id is then looked up afresh.
            neFileElementChanged(elementId, QString());
            return done;
        }
        if (operation != 1 && operation != 2)
            return false;
        const int32_t result = serverFileOperation(operation, path, elementId);
        // A result of 0 is not copied, so it does not replace the caller's id.
        if (result > 0)
            elementId = result;
        // With keepTempCopy the whole call is skipped, so the ring of opened files and the id maps
        // keep their entries too, not just the copy.
        if (operation == 2 && !keepTempCopy)
            neFileElementChanged(elementId, path);
        return result > 0;
    }
    switch (operation) {
    case 1:
        // Success is read from the id the engine leaves in elementId.
        engine::ffOutFile(elementId, path);
        return elementId > 0;
    case 2: {
        // A content that could not be replaced is reported, not taken for stored.
        const bool stored = engine::ffUpdateFile(elementId, path);
        if (!keepTempCopy)
            neFileElementChanged(elementId, path);
        return stored;
    }
    case 3: {
        const bool deleted = f2DeleteEl(elementId);
        neFileElementChanged(elementId, QString());
        return deleted;
    }
    default:
        return false;
    }
}

void neFileElementChanged(int32_t elementId, const QString& path)
{
    f2CacheFileCopy(elementId, path);
    f2ForgetOpenedFile(elementId);
    gDatabase.cacheSlotMap.forget(elementId);
    txIntMapSet(gDatabase.elementKindMap, elementId, -1);
}

QString neExtractFile(int32_t elementId, const QString& sourcePath, const QString& folder, const QString& mode)
{
    // The copies named after their element id go into the open database's own folder: the
    // same id names another element in the next database.
    QString directory = folder.size() > 1 ? folder : mode.isEmpty() ? f2FileCopyFolder() : suGetTempFolder();
    // A folder of a single character was treated above as not given.
    if (directory.isEmpty())
        return {};
    // Either separator will do, but one must be there, since the modes below append the file name
    // directly.
    if (!directory.endsWith(u'/') && !directory.endsWith(u'\\'))
        directory += u'/';
    if (mode.isEmpty()) {
        // Element 12 from "a.pdf" becomes "f12.pdf"; a source without an extension gives "f12."
        // with the dot kept.
        const QString target = directory + QStringLiteral("f") + QString::number(elementId) + u'.' + qeFileExt(sourcePath);
        return QFile::exists(target) ? target : writeElement(elementId, target);
    }
    if (mode == QLatin1String("save_old_names_or_cancel")) {
        const QString name = glFileName(sourcePath);
        const QString target = directory + name;
        if (QFile::exists(target)) {
            // After any answer but Yes the existing file stays and its path is returned, so a path
            // coming back does not prove that the element was written.
            if (suMsgBox(glFillPlaceholder(txGetText(502, 1), name), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
                return target;
            if (!QFile::remove(target)) {
                suMsgBox(glFillPlaceholder(txGetText(502, 2), name), MsgBoxExclamation);
                return target;
            }
        }
        return writeElement(elementId, target);
    }
    if (mode == QLatin1String("try_save_old_name")) {
        return writeElement(elementId, txMakeUniquePath(directory + glFileName(sourcePath)));
    }
    if (mode == QLatin1String("use_fname"))
        return writeElement(elementId, sourcePath);
    return directory;
}

QString neExtractFileValue(const QString& value, int32_t attachment, const QString& folder, const QString& mode)
{
    if (mode == QLatin1String("use_fname"))
        return {};
    // A negative attachment reads "file_id" and "file_addedfrom"; attachment 3 reads "file3id" and
    // "file3addedfrom".
    const QString stem = attachment < 0 ? QStringLiteral("file_") : QStringLiteral("file") + QString::number(attachment);
    const int32_t elementId = ParGetNum(value, stem + QStringLiteral("id"));
    const QString source = ParGet(value, stem + QStringLiteral("addedfrom"));
    return neExtractFile(elementId, source, folder, mode);
}

} // namespace korva
