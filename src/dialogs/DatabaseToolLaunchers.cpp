#include "dialogs/DatabaseToolLaunchers.h"

#include "base/MainWindowLink.h"
#include "base/ProgramGlobals.h"
#include "dbprops/DBProps.h"
#include "dialogs/FormActivation.h"
#include "exchange/ImForm.h"
#include "folderview/MainCaption.h"
#include "mainwindow/UserButtonBars.h"
#include "net/DbAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/UserRights.h"

#include <QGuiApplication>
#include <QScreen>

namespace korva {

namespace {

// Opens the exchange window in the mode: shown modally, or run at once on what Init set up
// (a preset's choices); answers the number of records moved.
int32_t exchangeWithOutsideDb(bool import, const QString& defaultDbFile, int32_t presetId, bool showDialog)
{
    ImForm& window = gImForm();
    window.IsImport = import ? -1 : 0;
    window.load();
    window.Init(defaultDbFile, presetId);
    if (showDialog) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.Show(true, mainWindowLink().window());
    } else {
        window.ImEx();
    }
    window.CloseExtDB();
    return import ? window.ImportedN : window.ExportedN;
}

} // namespace

int32_t pvImportOutsideDb(const QString& defaultDbFile, int32_t presetId, bool showDialog)
{
    if (!netRequireLocal(false) || !suHasRight(1))
        return 0;
    return exchangeWithOutsideDb(true, defaultDbFile, presetId, showDialog);
}

int32_t pvExportOutsideDb(const QString& defaultDbFile, int32_t presetId, bool showDialog)
{
    if (!suHasRight(1))
        return 0;
    return exchangeWithOutsideDb(false, defaultDbFile, presetId, showDialog);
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
        gDatabase.head.UserToolbar = gButtonBars[0];
    window.unload();
}

} // namespace korva
