#include "store/OutputFiles.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "platform/engine/FileModes.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/OpenDatabaseFile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace korva {

OutputFile::OutputFile(QString path)
    : m_path(std::move(path))
{
    // No export, output or saved-out file takes the open database's place.
    if (neIsOpenDatabaseFile(m_path))
        m_error = QStringLiteral("it is the open database");
    else if (!gDbClosed && !gDatabase.head.FilePath.isEmpty() && QFileInfo(gDatabase.head.FilePath).isFile())
        m_error = engine::prepareFileLike(m_path, gDatabase.head.FilePath, &m_made);
}

OutputFile::~OutputFile()
{
    // A file made here that the writer did not complete holds nothing the user asked for.
    if (m_made)
        QFile::remove(m_path);
}

bool OutputFile::ready() const
{
    if (m_error.isEmpty())
        return true;
    suMsgBox(glFillPlaceholder(txGetText(523, 0), m_path) + QStringLiteral("\r\n(") + m_error + u')', MsgBoxExclamation);
    return false;
}

bool readyOutputFile(const QString& path)
{
    OutputFile file(path);
    if (!file.ready())
        return false;
    file.keep();
    return true;
}

} // namespace korva
