// The View menu's Advanced item: the database's view settings, for an administrator.
#include "dialogs/OptionsDialogLaunch.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Handlers.h"
#include "store/UserRights.h"

namespace korva {

void MainForm::installViewSettingsMenu()
{
    mnuViewAdv.on(&ui::Menu::Click, this, &MainForm::mnuViewAdv_Click);
}

void MainForm::mnuViewAdv_Click(int16_t Index)
{
    if (Index != 1 || !neIsAdmin(true))
        return;
    showViewSettings();
}

} // namespace korva
