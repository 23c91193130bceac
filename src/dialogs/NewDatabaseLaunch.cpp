/*
 * Makes a new database as a byte-for-byte copy of a blank file and opens it with the ordinary
 * loader. suCreateNewDatabase runs the steps in order: the check for local use, the file dialog,
 * the copy, the load. A step that fails or is cancelled ends the run before the next one.
 */
#include "dialogs/NewDatabaseLaunch.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/SameFile.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/TextServices.h"
#include "net/DbAction.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"

#include <QFile>

namespace korva {

namespace {

QString blankDatabasePath()
{
    // The parts are joined as they are, so any folder separator must already be in appPath or
    // editionFolder.
    return gProgram.appPath + gProgram.editionFolder + QStringLiteral("empty.korva");
}

} // namespace

bool copyBlankDatabase(const QString& path)
{
    QFile blank(blankDatabasePath());
    const QByteArray bytes = blank.open(QIODevice::ReadOnly) ? blank.readAll() : QByteArray();
    // A file that could not be opened gives no bytes, and the size comparison catches one that was
    // read only in part.
    if (bytes.isEmpty() || bytes.size() != blank.size()) {
        suMsgBox(glFillPlaceholder(txGetText(2905, 1), blank.fileName()), MsgBoxExclamation);
        return false;
    }
    // The open database is never written over: the new one must be another file.
    // A full disk leaves an existing file as it was and says so, never an empty new database.
    QString error;
    // When the path is the open database's file the write is not tried, and error stays empty in
    // the message.
    if (sameFile(path, gDatabase.head.FilePath) || !writeWholeFile(path, bytes, &error)) {
        suMsgBox(glFillPlaceholder(txGetText(2905, 2), path) + QLatin1Char(' ') + error, MsgBoxExclamation);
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
    QString path = suSaveFileDialog(gProgram.dbFileFilter, txGetText(2905, 0), proposal, false);
    // The dialog reports cancelling as the literal text "cancel", which must be tested before the
    // path is used.
    if (path == QLatin1String("cancel") || !copyBlankDatabase(path))
        return false;
    neLoadDB(path);
    // Success is read from the global state: the path must match too, as an open database alone
    // could be a different one.
    return !gDbClosed && gDatabase.head.FilePath == path;
}

} // namespace korva
