#include "store/OutputFiles.h"

#include "common/TextHelpers.h"
#include "platform/engine/FileModes.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/ProgramGlobals.h"
#include "store/DbHead.h"

#include <QFileInfo>

namespace korva {

QString prepareOutputFile(const QString& path)
{
    if (gDbClosed || gDbPath.isEmpty() || !QFileInfo(gDbPath).isFile())
        return {};
    return engine::prepareFileLike(path, gDbPath);
}

bool readyOutputFile(const QString& path)
{
    const QString unprotected = prepareOutputFile(path);
    if (unprotected.isEmpty())
        return true;
    suMsgBox(glFillPlaceholder(txGetText(523, 0), path) + QStringLiteral("\r\n(") + unprotected + u')', MsgBoxExclamation);
    return false;
}

} // namespace korva
