/*
 * Sets the main window's share item from gNetMode, doing nothing in mode 2 or while no main window
 * is loaded.
 */
#include "netwindows/ShareMenu.h"

#include "base/LanguageTexts.h"
#include "mainwindow/MainForm.h"
#include "store/NetMode.h"

namespace korva {

void netUpdateShareMenu()
{
    MainForm* form = MainForm::loaded();
    if (!form || gNetMode == 2)
        return;
    form->mnuFile2(4)->setCaption(txGetText(1850, gNetMode == 1 ? 1 : 0));
}

} // namespace korva
