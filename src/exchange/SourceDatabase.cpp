#include "exchange/SourceDatabase.h"

#include "exchange/ImportState.h"
#include "net/NetMode.h"
#include "platform/engine/Engine.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/ProgramGlobals.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/ViewSwitches.h"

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
    kept->showFolders = gShowFolderList;
    kept->showRecords = gShowRecordList;
    kept->showResults = gShowResultPane;
    kept->showToolbar = gShowToolbar;
    kept->formAreaWidth = gFormAreaWidth;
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
    else if (gEngineOpenStatus == engine::OpenStatus::Opened)
        suMsgBox(txGetText(1068, 0), MsgBoxExclamation);
}

} // namespace

bool ieSourceDbOpen(const QString& path)
{
    // Stand-in: the source is read (head and record types) but not logged in to, and its folder
    // ids are not mapped to folder paths; the template list and the report-style import need
    // neither. Nothing of the open database is written, so no disk-space question is asked.
    if (gNetMode != 0) {
        suMsgBox(txGetText(1850, 2), MsgBoxExclamation);
        return false;
    }
    ieSourceDbClose();
    if (!QFileInfo(path).isFile()) {
        suMsgBox(txGetText(1068, 0), MsgBoxExclamation);
        return false;
    }
    setAside();
    QString file = path;
    f2OpenDb(file);
    // A file the engine cannot open at all (not a database, damaged) gets no message of the
    // format check, which needs an open file.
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
    if (!neLoadHead(gDbHead) || !neLoadAllFR(false, true)) {
        ieSourceDbClose();
        return false;
    }
    gDbPath = file;
    gDbClosed = 0;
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
    gShowFolderList = kept->showFolders;
    gShowRecordList = kept->showRecords;
    gShowResultPane = kept->showResults;
    gShowToolbar = kept->showToolbar;
    gFormAreaWidth = kept->formAreaWidth;
    kept.reset();
}

bool ieSourceDbIsOpen()
{
    return heldDatabase() != nullptr;
}

} // namespace korva
