// The developer console's commands: a new empty database, the report fonts of older databases,
// and the resets that prepare the edition's databases and settings for a release.
#include "dialogs/DebugFrame.h"

#include "base/FontText.h"
#include "base/InputBox.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/NoDatabaseState.h"
#include "folderview/MainLayout.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/NewDatabaseFile.h"
#include "store/ReportModel.h"
#include "store/UserRights.h"
#include "store/WriteFailure.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int32_t debugReleaseFormAreaHeight = 3000;
constexpr double debugOldFontScale = 1.26;
const QString debugDatabaseExtension = QStringLiteral(".korva");

// Asks for the file and makes a new empty database there, opened.
void newDatabase()
{
    const QString answer = suInputBox(
        QStringLiteral("Enter File Name:"), suGetUserDataFolder() + QStringLiteral("newdb") + debugDatabaseExtension);
    if (gProgram.dialogCancelled == QLatin1String("1") || answer.trimmed().isEmpty())
        return;
    (void)neCreateDb(answer.trimmed()); // a database that cannot be made says why
}

// Report elements drawn in the old system font get the default report font, scaled to the
// size they showed at.
void replaceOldReportFonts()
{
    if (gDbClosed != 0)
        return;
    const QString areaFontName = suTextToFont(gProgram.areaFont).Name;
    const auto areas = size_t(std::max(0, gDatabase.reportAreaCount));
    for (size_t a = 0; a < areas && a < gDatabase.reportAreas.size(); ++a) {
        for (ReportElement& element : gDatabase.reportAreas[a].Elements) {
            FontSpec font = suTextToFont(ParGet(element.Props, QStringLiteral("font")));
            if (font.Name != QLatin1String("MS Sans Serif"))
                continue;
            font.Name = areaFontName;
            font.Size = int16_t(std::trunc(font.Size * debugOldFontScale));
            ParSet(element.Props, QStringLiteral("font"), suFontToText(font));
        }
    }
}

// The main folder's settings emptied, after showing what they were.
void clearMainFolderSettings()
{
    if (gDbClosed != 0)
        return;
    FolderInfo folder;
    neLoadRoot(mainFolderId, folder, false);
    suMsgBox(QStringLiteral("Was: ") + folder.Params);
    folder.Params.clear();
    neStoredOrTold(neSaveRoot(mainFolderId, folder, false));
}

void unloadMainWindow()
{
    if (MainForm* main = MainForm::loaded())
        main->unload();
}

// The program settings as a fresh installation has them; the window position stays.
void resetProgramSettings()
{
    gProgram.recentFiles.fill(QStringLiteral("-"));
    gProgram.windowState = 2;
    gProgram.windowWidth = 0;
    gProgram.windowHeight = 0;
    gProgram.runCount = 0;
    gProgram.firstRunDate.clear();
    gProgram.charset = 1;
    gProgram.areaFont = suFontToText(FontSpec { QStringLiteral("Times New Roman"), 12, false, false });
    gProgram.designGridOn = true;
    gProgram.designGridX = 100;
    gProgram.designGridY = 100;
    suSaveOptions();
    clearMainFolderSettings();
    (void)neSaveAll(); // a refusal is told; the close saves again
    if (!neCloseDb())
        return; // told: the database stays open, and so does the program
    suShowNoDatabaseState();
    unloadMainWindow();
}

// Opens one of the edition's databases without asking for a login, and empties its main
// folder's settings.
void clearEditionDatabase(const QString& fileName)
{
    if (neOpenDb(gProgram.editionFolder + fileName) && gDbClosed == 0)
        clearMainFolderSettings();
}

void prepareRelease()
{
    if (neOpenDb(gProgram.editionFolder + QStringLiteral("example") + debugDatabaseExtension)
        && gDbClosed == 0) {
        gDatabase.head.FormAreaHeight = debugReleaseFormAreaHeight;
        frRearrangeMainWindow(0);
        clearMainFolderSettings();
    }
    clearEditionDatabase(QStringLiteral("empty") + debugDatabaseExtension);
    clearEditionDatabase(QStringLiteral("templates.dat"));
    resetProgramSettings();
    suSaveOptions();
    unloadMainWindow();
}

} // namespace

void suRunDebugCommand(const QString& command)
{
    const QString name = command.trimmed().toLower();
    if (name.isEmpty())
        return;
    // The commands rewrite databases and settings: an administrator's, on this computer only.
    if (!neIsAdmin(true) || !netRequireLocal(false))
        return;
    if (name == QLatin1String("new database"))
        newDatabase();
    else if (name == QLatin1String("font"))
        replaceOldReportFonts();
    else if (name == QLatin1String("release"))
        prepareRelease();
    else if (name == QLatin1String("nopdb"))
        clearMainFolderSettings();
    else if (name == QLatin1String("nop"))
        resetProgramSettings();
    else
        suMsgBox(QStringLiteral("Unknown Command"));
}

} // namespace korva
