#include "exchange/SourceDatabase.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/MenuRights.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportState.h"
#include "exchange/LibraryCopyQueues.h"
#include "net/DbAction.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/Login.h"
#include "store/RecordWalk.h"
#include "store/StoreState.h"

#include <QFileInfo>

#include <memory>

namespace korva {

namespace {

// The open database while a source stands in its place, with the main window's settings that a
// head read replaces.
struct HeldDatabase {
    Database database;
    bool importSourceOpen = false;
    bool showFolders = true, showRecords = true, showResults = true, showToolbar = true;
    int32_t formAreaWidth = 0;
};

std::unique_ptr<HeldDatabase>& heldDatabase()
{
    static std::unique_ptr<HeldDatabase> database;
    return database;
}

void setAside()
{
    auto& kept = heldDatabase();
    kept = std::make_unique<HeldDatabase>();
    kept->database = std::move(gDatabase);
    kept->importSourceOpen = gImportSourceOpen;
    kept->showFolders = gStoreState.showFolderList;
    kept->showRecords = gStoreState.showRecordList;
    kept->showResults = gStoreState.showResultPane;
    kept->showToolbar = gStoreState.showToolbar;
    kept->formAreaWidth = gStoreState.formAreaWidth;
    // Built on the heap: the forms and the head are too large for the stack. gDatabase's
    // engine session stays the current one; it now holds no file.
    auto fresh = std::make_unique<Database>();
    gDatabase = std::move(*fresh);
    gImportSourceOpen = true;
}

// The file's format refused: the message the check has not shown yet.
void reportUnusable(int16_t format)
{
    if (format == 0)
        suMsgBox(txGetText(1068, 1), MsgBoxExclamation);
    else if (gDatabase.engineOpenStatus == engine::OpenStatus::Opened)
        suMsgBox(txGetText(1068, 0), MsgBoxExclamation);
}

// Source folder id -> its path, for every folder the user logged in to the source may see.
void mapSourceFolderPaths()
{
    if (!gExchangeState.importSourceFolderPaths.isEmpty())
        return;
    glWalkNextFolder(mainFolderId);
    for (glWalkNextFolder(0); gStoreState.walkFolder.Id != -1; glWalkNextFolder(0))
        ParSet(gExchangeState.importSourceFolderPaths, QString::number(gStoreState.walkFolder.Id),
            qeFolderPath(gStoreState.walkFolder.Id, true));
}

} // namespace

bool ieSourceDbOpen(const QString& path)
{
    if (!netRequireLocal(false))
        return false;
    ieSourceDbClose();
    if (!QFileInfo(path).isFile()) {
        suMsgBox(txGetText(1068, 0), MsgBoxExclamation);
        return false;
    }
    gExchangeState.importHadDb = gDbClosed == 0;
    ieClearCopyQueues();
    setAside();
    QString file = path;
    f2OpenDb(file);
    // A file the engine cannot open at all (not a database, damaged, or the open database
    // itself, which the engine holds exclusively) gets no message of the format check, which
    // needs an open file.
    if (!engine::isFileOpen()) {
        ieSourceDbClose();
        suMsgBox(txGetText(1068, 0), MsgBoxExclamation);
        return false;
    }
    const int16_t format = neCheckFormat(true, file);
    if (format != 1) {
        reportUnusable(format);
        ieSourceDbClose();
        return false;
    }
    gDatabase.head.FilePath = file;
    gDbClosed = 0;
    if (!neLoadHead(gDbHead) || !neLoadAllFR(true, false) || !neLogin(file, QString(), QString())) {
        ieSourceDbClose();
        return false;
    }
    mapSourceFolderPaths();
    return true;
}

void ieSourceDbClose()
{
    auto& kept = heldDatabase();
    if (!kept)
        return;
    f2CloseDb();
    engine::ffClose();
    gDatabase = std::move(kept->database);
    gImportSourceOpen = kept->importSourceOpen;
    gStoreState.showFolderList = kept->showFolders;
    gStoreState.showRecordList = kept->showRecords;
    gStoreState.showResultPane = kept->showResults;
    gStoreState.showToolbar = kept->showToolbar;
    gStoreState.formAreaWidth = kept->formAreaWidth;
    kept.reset();
    // The login to the source set the menus after its user's rights.
    suApplyMenuRights();
    if (gExchangeState.importHadDb)
        ieAddQueuedIcons();
}

bool ieSourceDbIsOpen()
{
    return heldDatabase() != nullptr;
}

} // namespace korva
