/*
 * Builds the update file as a temporary copy beside the target, writes the update keys into the
 * copy's head and then renames it to the target. writeUpdateFile steers this and returns false at
 * the first step that fails; the temporary file is then deleted along with its object. The keys go
 * through the shared gDbHead, so they must be written after the copy is opened and before it is
 * closed.
 */
#include "wizard/UpdateFile.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SameFile.h"
#include "common/TextHelpers.h"
#include "exchange/SourceDatabase.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace korva {

namespace {

constexpr qint64 copyChunk = 1 << 20;

bool copyInto(const QString& sourcePath, QFile& target)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(copyChunk);
        // Before the end of the file an empty chunk means a failed read. An empty source never
        // enters the loop and gives an empty copy.
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
    }
    return target.flush();
}

// The head of the open source made an update file's.
void writeUpdateKeys(const QString& settings)
{
    QString& head = gDbHead.Params;
    ParSet(head, QStringLiteral("update_is"), QStringLiteral("1"));
    for (const char* key :
        { "update_title", "update_from_ver", "update_from_ver_val", "update_to_ver", "update_to_ver_val" })
        ParSet(head, QLatin1String(key), ParGet(settings, QLatin1String(key)));
    ParSet(head, QStringLiteral("update_content"), ieAnswersToText());
}

} // namespace

bool writeUpdateFile(const QString& sourcePath, const QString& target, const QString& settings)
{
    const QFileInfo place(target);
    // The update file is a new file: never the open database nor the source it is made from.
    if (sameFile(target, gDatabase.head.FilePath) || sameFile(target, sourcePath)) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), target), MsgBoxExclamation);
        return false;
    }
    // Made in the target's own folder so that the final rename stays on one volume: QTemporaryFile
    // does not fall back on copying.
    QTemporaryFile partial(place.absoluteDir().filePath(QStringLiteral(".update-XXXXXX.part")));
    if (!partial.open() || !copyInto(sourcePath, partial)) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), target), MsgBoxExclamation);
        return false;
    }
    partial.close();
    // The source's own messages tell why a copy cannot be read.
    if (!ieSourceDbOpen(partial.fileName()))
        return false;
    writeUpdateKeys(settings);
    const bool saved = neSaveHead(gDbHead);
    ieSourceDbClose();
    if (!saved) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), target), MsgBoxExclamation);
        return false;
    }
    QFile::remove(place.absoluteFilePath());
    if (!partial.rename(place.absoluteFilePath())) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), target), MsgBoxExclamation);
        return false;
    }
    // After the rename the object stands for the target, and its destructor would delete the
    // finished file.
    partial.setAutoRemove(false);
    return true;
}

} // namespace korva
