/*
 * Tests paths first by what the file system says of them and then, if asked, by really opening the
 * file; the text reader builds on both.
 */
#include "store/FileChecks.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace korva {

bool neFileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool neFolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool neCheckFile(const QString& path, bool quiet, bool checkRead, bool checkWrite)
{
    if (!neFileExists(path)) {
        if (!quiet)
            suMsgBox(glFillPlaceholder(txGetText(509, 0), path), MsgBoxExclamation);
        return false;
    }
    // With neither access asked for, existence is enough and the file is never opened.
    if (!checkRead && !checkWrite)
        return true;
    // Opening for writing must not empty or shorten the file: ReadWrite keeps its content.
    QFile file(path);
    const QIODevice::OpenMode mode = checkWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (file.open(mode))
        return true;
    if (!quiet)
        suMsgBox(glFillPlaceholder(txGetText(509, 1), path) + QLatin1Char(' ') + file.errorString(), MsgBoxExclamation);
    return false;
}

QString neReadTextFile(const QString& path)
{
    // Quiet, so an unreadable file gives empty text without a message box.
    if (!neCheckFile(path, true, true, false))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString text;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        // The break goes before each line but the first: "a\n\nb\n" gives "a", an empty line and
        // "b", with nothing after the "b".
        if (!first)
            text += QStringLiteral("\r\n");
        text += QString::fromUtf8(line);
        first = false;
    }
    return text;
}

} // namespace korva
