// The main window's menu handlers: each chosen item goes to its command.
#include "mainwindow/MainForm.h"

#include "base/Log.h"
#include "common/SafeVal.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/NewDatabaseLaunch.h"
#include "dialogs/ScriptDesignerLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "exchange/FirstVersionImport.h"
#include "mainwindow/FileMenuCommands.h"
#include "mainwindow/HelpMenuCommands.h"
#include "mainwindow/UserMenus.h"
#include "mainwindow/ViewMenuCommands.h"
#include "net/DbAction.h"
#include "platform/ui/Handlers.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/FolderInfo.h"
#include "store/Parsers.h"
#include "store/RecordData.h"

namespace korva {

namespace {

// The wizard page opened by item 2 of the File menu.
constexpr int16_t connectPage = 6;

} // namespace

// Connects the menus to their handlers. A menu array is connected once for all its items and hands
// the handler the clicked item's Index, while a single menu goes through ui::on and its handler
// takes no argument. A handler added to the form needs its connection here before a click can
// reach it.
void MainForm::installMenuCommands()
{
    mnuFile2.on(&ui::Menu::Click, this, &MainForm::mnuFile2_Click);
    mnuIm2.on(&ui::Menu::Click, this, &MainForm::mnuIm2_Click);
    mnuEx2.on(&ui::Menu::Click, this, &MainForm::mnuEx2_Click);
    ui::on(mnuUpdate, &ui::Menu::Click, this, &MainForm::mnuUpdate_Click);
    mnuDBOpt.on(&ui::Menu::Click, this, &MainForm::mnuDBOpt_Click);
    mnuRecent.on(&ui::Menu::Click, this, &MainForm::mnuRecent_Click);
    mnuMyMenu2.on(&ui::Menu::Click, this, &MainForm::mnuMyMenu2_Click);
    mnuMyMenu4.on(&ui::Menu::Click, this, &MainForm::mnuMyMenu4_Click);
    mnuMyMenu6.on(&ui::Menu::Click, this, &MainForm::mnuMyMenu6_Click);
    mnuDesigner.on(&ui::Menu::Click, this, &MainForm::mnuDesigner_Click);
    mnuDesigner2.on(&ui::Menu::Click, this, &MainForm::mnuDesigner2_Click);
    mnuDesigner3.on(&ui::Menu::Click, this, &MainForm::mnuDesigner3_Click);
    mnuRep2.on(&ui::Menu::Click, this, &MainForm::mnuRep2_Click);
    ui::on(mnuFind, &ui::Menu::Click, this, &MainForm::mnuFind_Click);
    ui::on(mnuLang, &ui::Menu::Click, this, &MainForm::mnuLang_Click);
    mnuLang2.on(&ui::Menu::Click, this, &MainForm::mnuLang2_Click);
    mnuCharSet2.on(&ui::Menu::Click, this, &MainForm::mnuCharSet2_Click);
    mnuHelp2.on(&ui::Menu::Click, this, &MainForm::mnuHelp2_Click);
}

// The cases are tied to item positions, so moving an item in the menu means moving its case too.
// Items 3 and 6 have no command and are hidden at start-up.
void MainForm::mnuFile2_Click(int16_t Index)
{
    switch (Index) {
    case 0:
        suCreateNewDatabase();
        break;
    case 1:
        (void)neOpenDb({}); // a file that does not open says why
        break;
    case 2:
        openWizardPage(connectPage);
        break;
    case 4:
        shareOrStopSharing();
        break;
    default:
        break;
    }
}

void MainForm::mnuIm2_Click(int16_t Index)
{
    // Items 3 to 6 become the parser types 1 to 4, so item 5 passes 3. The flag beside it is true
    // only while both the mnuMod menu and designer item 6 are visible. For item 8, netRequireLocal
    // is asked after the index has matched, so no other item triggers that check, and the import
    // runs only when it returns true.
    if (Index == 0)
        synchronizeWithDatabase();
    else if (Index == 1)
        pvImportOutsideDb({}, 0, true);
    else if (Index >= 3 && Index <= 6)
        importThroughParser(int16_t(Index - 2), mnuMod->Visible() && mnuDesigner(6)->Visible());
    else if (Index == 8 && netRequireLocal(false))
        ieImportV1File();
}

void MainForm::mnuEx2_Click(int16_t Index)
{
    // Items 2 to 6 open the same wizard page and differ only in the text handed over: item 2
    // passes "0" and item 6 passes "4".
    if (Index == 0)
        pvExportOutsideDb({}, 0, true);
    else if (Index >= 2 && Index <= 6)
        openWizardPage(wizardExportPage, QString::number(Index - 2));
}

void MainForm::mnuDBOpt_Click(int16_t Index)
{
    // Item 0 hands its present caption to the command, so the item's wording is an input there and
    // not just display.
    if (Index == 0)
        databasePropertiesOrPassword(mnuDBOpt(0)->Caption());
    else if (Index == 1)
        pvShowDatabaseProps(2);
    else if (Index == 2)
        suShowLogWindow();
}

// The index is the slot in the recent-files list, counted from 0, while the caption shows it
// counted from 1.
void MainForm::mnuRecent_Click(int16_t Index) { openRecentDatabase(Index); }

// The first argument numbers the user menus from 0, so the menus 2, 4 and 6 pass 0, 1 and 2.
void MainForm::mnuMyMenu2_Click(int16_t Index) { runUserMenuItem(0, Index); }
void MainForm::mnuMyMenu4_Click(int16_t Index) { runUserMenuItem(1, Index); }
void MainForm::mnuMyMenu6_Click(int16_t Index) { runUserMenuItem(2, Index); }

void MainForm::mnuDesigner_Click(int16_t Index)
{
    switch (Index) {
    case 0:
        suOpenFormDesigner();
        break;
    case 1:
        pvEditToolbar(0, 0);
        break;
    case 2:
        suOpenScriptDesigner();
        break;
    case 4: {
        // Set to -1 anew on each click, so no area from an earlier click is carried over.
        int32_t areaId = -1;
        suOpenPrintAreaEditor(areaId);
        break;
    }
    case 7:
        suShowTimersDialog();
        break;
    default: // separators, the two submenus and the hidden project items
        break;
    }
}

void MainForm::mnuDesigner2_Click(int16_t Index)
{
    // Both indexes start at -1 on each click; only the clicked item's own index tells the editor
    // what was chosen.
    int16_t formIndex = -1;
    int16_t templateIndex = -1;
    suOpenTextOutputEditor(Index, formIndex, templateIndex);
}

// Items 0 to 3 are the source types 1 to 4; item 4 the kind without a source type (0).
void MainForm::mnuDesigner3_Click(int16_t Index) { ieParserEditorOpen(Index < 4 ? int16_t(Index + 1) : int16_t(0), -1); }

void MainForm::mnuRep2_Click(int16_t Index)
{
    // The index only finds the item. The query's number is held as text in its Tag, so the menu's
    // order need not follow the numbers; the query is run with the current record.
    qeShowSavedQuery(int32_t(mathSafeVal(mnuRep2(Index)->Tag(), true)), gDatabase.curRecord);
}

void MainForm::mnuFind_Click() { suShowFindDialog(gDatabase.curFolder.Id, QStringLiteral("[skip]")); }

// The list opens showing the languages as they are now.
void MainForm::mnuLang_Click() { showLanguageList(mnuLang2); }

void MainForm::mnuLang2_Click(int16_t Index) { chooseLanguage(mnuLang2, Index); }

// Passes the number text that the Charset menu's set-up stored in the Tag, not the position, so
// the list file can be reordered without changing this handler.
void MainForm::mnuCharSet2_Click(int16_t Index) { chooseCharset(mnuCharSet2(Index)->Tag()); }

void MainForm::mnuHelp2_Click(int16_t Index)
{
    switch (Index) {
    case 0:
        runHelpEntry(HelpEntry::Contents);
        break;
    case 1:
        runHelpEntry(HelpEntry::StartPage);
        break;
    // Two positions lead to the same entry; item 2 is hidden at start-up, which leaves item 8.
    case 2:
    case 8:
        runHelpEntry(HelpEntry::About);
        break;
    case 4:
        runHelpEntry(HelpEntry::HomePage);
        break;
    case 5:
        runHelpEntry(HelpEntry::Feedback);
        break;
    // Items 3 and 6 end up here: they are separators, shown according to the items next to them.
    default:
        break;
    }
}

} // namespace korva
