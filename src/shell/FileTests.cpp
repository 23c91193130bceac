#include "shell/FileTests.h"

#include "common/TextHelpers.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"

#include <QFile>

namespace korva {

bool glCanWriteFile(const QString& path, bool silent)
{
    QString localPath = path;
    localPath.replace(u'\\', u'/');
    QFile file(localPath);
    // Append, never truncate: the probe must not lose what the file holds if the write that
    // follows fails.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.close();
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
