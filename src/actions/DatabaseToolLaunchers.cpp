#include "actions/DatabaseToolLaunchers.h"

#include "dbprops/DBProps.h"
#include "folderview/MainCaption.h"
#include "mainwindow/UserButtonBars.h"
#include "net/DbAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shell/FormActivation.h"
#include "shell/ProgramGlobals.h"
#include "shell/WindowNotAvailable.h"
#include "store/DbHead.h"
#include "store/UserRights.h"

namespace korva {

// Stand-in: makes the checks, then tells the user that the outside-database dialog is not
// built yet; nothing is imported.
int32_t pvImportOutsideDb(const QString&, int32_t, bool)
{
    if (netRequireLocal(false) && suHasRight(1))
        tellWindowNotAvailable(QStringLiteral("Import from an outside database"));
    return 0;
}

// Stand-in: makes the check, then tells the user that the outside-database dialog is not built
// yet; nothing is exported.
int32_t pvExportOutsideDb(const QString&, int32_t, bool)
{
    if (suHasRight(1))
        tellWindowNotAvailable(QStringLiteral("Export to an outside database"));
    return 0;
}

namespace {

// Opens the window in the mode (its Tag) as every opening does: loaded, set up by a fresh text
// in its set-up box, shown modally.
void openDatabaseProps(DBProps& window, int16_t mode)
{
    window.load();
    window.setTag(QString::number(mode));
    QString stamp = activationStamp();
    if (stamp == window.actText->Text())
        stamp += QLatin1Char('0');
    window.actText->setText(stamp);
    window.Show(true, nullptr);
}

} // namespace

void pvShowDatabaseProps(int16_t page)
{
    if (!neIsAdmin(true) || !netRequireLocal(false))
        return;
    // Everything the window shows and writes belongs to the open database.
    if (gDbClosed != 0)
        return;
    DBProps& window = dbPropsWindow();
    openDatabaseProps(window, page);
    window.unload();
    if (gDbClosed == 0)
        frSetCaption();
}

void pvEditToolbar(int16_t toolbar, int16_t button)
{
    if (!suHasRight(30) || !neIsAdmin(true))
        return;
    DBProps& window = dbPropsWindow();
    if (window.isVisible()) {
        ui::Beep();
        return;
    }
    if (gDbClosed != 0)
        return;
    window.InputToolbarDefButtonI = button;
    window.tbarINow = toolbar;
    openDatabaseProps(window, 3);
    if (toolbar == 0)
        gUserToolbar = gButtonBars[0];
    window.unload();
}

} // namespace korva
