/*
 * Creates a new database by copying the edition's blank file to a path the user chooses, then
 * opens it. suCreateNewDatabase asks for the path, copyBlankDatabase does the copy and reports its
 * own failures, and only a finished copy is loaded.
 */
#include "shell/NewDatabaseLaunch.h"

#include "common/SameFile.h"
#include "common/TextHelpers.h"
#include "net/DbAction.h"
#include "shell/FileDialogs.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "shell/TextServices.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"

#include <QFile>
#include <QSaveFile>

namespace korva {

namespace {

QString blankDatabasePath()
{
    return gAppPath + gEditionFolder + QStringLiteral("empty.korva");
}

} // namespace

bool copyBlankDatabase(const QString& path)
{
    QFile blank(blankDatabasePath());
    if (!blank.open(QIODevice::ReadOnly)) {
        suMsgBox(glFillPlaceholder(txGetText(2905, 1), blank.fileName()), MsgBoxExclamation);
        return false;
    }
    // The open database is never written over: the new one must be another file.
    const bool isOpenDatabase = sameFile(path, gDbPath);
    QSaveFile target(path);
    // The test for the open database comes first, so that file is not even opened for writing.
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed or short
    // write leaves an existing file at the path unchanged.
    if (isOpenDatabase || !target.open(QIODevice::WriteOnly) || target.write(blank.readAll()) != blank.size()
        || !target.commit()) {
        suMsgBox(glFillPlaceholder(txGetText(2905, 2), path) + QLatin1Char(' ') + target.errorString(),
            MsgBoxExclamation);
        return false;
    }
    return true;
}

QString suNewDatabaseProposal()
{
    return txMakeUniquePath(suUserDocumentsFolder() + QStringLiteral("MyDB.korva"));
}

bool suCreateNewDatabase()
{
    if (!netRequireLocal(false))
        return false;
    const QString proposal = suNewDatabaseProposal();
    QString path = suSaveFileDialog(gDbFileFilter, txGetText(2905, 0), proposal, false);
    if (path == QLatin1String("cancel") || !copyBlankDatabase(path))
        return false;
    neLoadDB(path);
    // Success is read from the globals: a database must be open, and it must be the new one, not
    // an earlier one still open.
    return !gDbClosed && gDbPath == path;
}

} // namespace korva
