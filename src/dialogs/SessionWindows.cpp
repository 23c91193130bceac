/*
 * Lets the store's session code reach the windows through the SessionLink interface: one object
 * overrides it and passes most calls straight on to free functions of the dialogs, exchange, forms
 * and folder view code. The object has no fields; what changes lies in the modules it calls.
 * prepareWorkMode and databaseClosed do more, running several steps in a row.
 * installSessionWindows has to run before a session call can arrive here.
 */
#include "dialogs/SessionWindows.h"

#include "actions/FolderCommands.h"
#include "base/EditionHooks.h"
#include "base/MainWindowLink.h"
#include "base/Program.h"
#include "dialogs/CommandLine.h"
#include "dialogs/ConnectionFile.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/Help.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/MenuRights.h"
#include "dialogs/NoDatabaseState.h"
#include "dialogs/RecentFiles.h"
#include "dialogs/WelcomeWindow.h"
#include "dialogs/WinWindows.h"
#include "dialogs/WorkMode.h"
#include "exchange/OldDatabaseUpgrades.h"
#include "exchange/RecordFieldUpgrade.h"
#include "exchange/ScriptSecrets.h"
#include "exchange/ScriptWalk.h"
#include "exchange/ToolbarImport.h"
#include "folderview/FolderShow.h"
#include "folderview/HtmlPage.h"
#include "folderview/MainCaption.h"
#include "forms/ColumnTotals.h"
#include "forms/ElementRules.h"
#include "forms/RecordSelectAction.h"
#include "forms/Scanner.h"
#include "net/SettingSecrets.h"
#include "netwindows/MonitorWindow.h"
#include "records/FindForm.h"
#include "report/ReportAreaLayout.h"
#include "store/SessionLink.h"
#include "store/VarStore.h"

#include <QApplication>

namespace korva {

namespace {

class SessionWindows final : public SessionLink {
public:
    void showNoDatabaseState() override { suShowNoDatabaseState(); }
    void setCaption() override { frSetCaption(); }
    void addRecentFile(const QString& path) override { suAddRecentFile(path); }
    void prepareWorkMode() override
    {
        // Both moves come first, so that suPrepareWorkMode starts with the passwords where the
        // moves have left them.
        moveClearMailPasswords();
        ieMoveClearScriptPasswords();
        suPrepareWorkMode();
    }
    void editionEvent(const QString& event) override { akOnEvent(event, QString()); }
    bool openConnectionFile(const QString& path) override { return suOpenConnectionFile(path); }
    QString chooseDatabaseFile(const QString& filter, const QString& title) override
    {
        return suOpenFileDialog(filter, title, false, QString());
    }
    void alreadyOpen() override { QApplication::beep(); }
    bool commandLineHas(const QString& switchText) override
    {
        // The namespace is needed: inside the class the plain name finds this member, which takes
        // one argument, and hides the free function.
        return korva::commandLineHas(gProgram.commandLine, switchText);
    }
    void showTreeHtmlPage(const QString& pageText) override
    {
        // An empty store, so the page gets no variables. It ends with this call; a reference kept
        // to it would dangle.
        VarStore none;
        frShowHtmlPage(mainWindowLink().treeHtmlView(), pageText, none);
    }
    bool importToolbar(const QString& path, bool quiet) override { return ieImportToolbar(path, quiet); }
    bool upgradeOldRules() override { return ieConvertRulesTo6(); }
    bool upgradeRecordFields() override { return ieUpgradeRecordFields(); }
    // What the windows keep by the closed database's ids is forgotten: the next database gives
    // the same ids to other folders, records and fields.
    void databaseClosed() override
    {
        // Each module drops its own memory, so a module that newly remembers ids needs its call
        // here too. The find windows below are hidden, not deleted, and their objects live on into
        // the next database.
        scanDatabaseClosed();
        resetFolderShowState(); // the record shown last in each folder, quick filters, folder bar
        forgetOnSelectRecord();
        forgetPreparedRules();
        forgetLastSortOrder();
        // The find window and the column totals are of the closed database's folders and records.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* find = qobject_cast<FindForm*>(window))
                find->hide();
        hideColumnTotals();
        // Without a main window this step is skipped; the steps before it do not depend on one.
        if (QWidget* main = mainWindowLink().window())
            winSetTopmost(main, true, false);
    }
    // Without the namespace the member would call itself without end; the same goes for
    // hideWelcomeWindow below.
    void refreshActivityLog() override { korva::refreshActivityLog(); }

    bool askLogin(QString& userName, QString& password, bool& silent) override
    {
        return neLoginDialog(userName, password, silent);
    }
    void applyMenuRights() override { suApplyMenuRights(); }
    void hideWelcomeWindow() override { korva::hideWelcomeWindow(); }
    void showHelp(const QString& topic) override { suShowHelp(topic); }
    void upgradeScriptVariables() override { ieScriptWalk(QStringLiteral("vars_to_global")); }
    void layOutFormAsReportArea(int32_t formIndex, ReportArea& area) override
    {
        repAreaFromForm(formIndex, area, -2);
    }
};

} // namespace

void installSessionWindows()
{
    // Built at the first call and kept until the program ends, so the pointer handed over stays
    // valid; a later call installs the same object again.
    static SessionWindows windows;
    setSessionLink(&windows);
}

} // namespace korva
