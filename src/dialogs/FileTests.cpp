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

ProbedFile::ProbedFile(QString path)
    : m_path(std::move(path).replace(u'\\', u'/'))
{
}

ProbedFile::~ProbedFile()
{
    if (m_made)
        QFile::remove(m_path);
}

bool ProbedFile::writable()
{
    const bool existed = QFileInfo::exists(m_path);
    const bool ok = glCanWriteFile(m_path, false);
    m_made = ok && !existed;
    return ok;
}

void glTellFileNotWritten(const QString& path)
{
    suMsgBox(glFillPlaceholder(txGetText(523, 0), path), MsgBoxExclamation);
}

} // namespace korva
