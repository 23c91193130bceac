#include "dialogs/FileTests.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace korva {

bool glCanWriteFile(const QString& path, bool silent)
{
    QString localPath = path;
    localPath.replace(u'\\', u'/');
    QFile file(localPath);
    const bool existed = QFileInfo::exists(localPath);
    // Append, never truncate: the probe must not lose what the file holds if the write that
    // follows fails. A file it made goes again: the writer makes its own (with the mode it
    // needs), and a write that then fails leaves no empty file behind.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.close();
        if (!existed)
            QFile::remove(localPath);
        return true;
    }
    if (!silent)
        glTellFileNotWritten(path);
    return false;
}

void glTellFileNotWritten(const QString& path)
{
    suMsgBox(glFillPlaceholder(txGetText(523, 0), path), MsgBoxExclamation);
}

} // namespace korva
