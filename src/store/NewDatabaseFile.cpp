#include "store/NewDatabaseFile.h"

#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"

#include <QDir>
#include <QFileInfo>

namespace korva {

bool neCreateDb(const QString& path)
{
    QString target = QDir::fromNativeSeparators(path);
    if (target.isEmpty())
        return false;
    // The new file would take the place of whatever the path names.
    if (QFileInfo::exists(target)) {
        suMsgBox(QStringLiteral("A file of that name exists already: ") + target, MsgBoxExclamation);
        return false;
    }
    neCreateDatabase(target);
    return gDbClosed == 0 && gDatabase.head.FilePath == target;
}

} // namespace korva
