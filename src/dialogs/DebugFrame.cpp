/*
 * Shows, minimises and places the main window's developer panel, keeping its state in two shared
 * flags. The flags are written before the main window is looked up, so they change even when it is
 * not loaded.
 */
#include "dialogs/DebugFrame.h"

#include "dialogs/DialogsState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"

namespace korva {

void suShowDebugFrame(bool visible)
{
    gDialogsState.debugFrameShown = visible;
    MainForm* main = MainForm::loaded();
    if (!main || !main->DebugFrame)
        return;
    if (visible)
        main->fillDeveloperPanel();
    main->DebugFrame->setVisible(visible);
    main->DebugFrame->raise();
}

void suMinimizeDebugFrame(bool minimized)
{
    // Cleared on restoring as well as on minimising.
    gDialogsState.debugFrameShown = false;
    gDialogsState.debugFrameMinimized = minimized;
    MainForm* main = MainForm::loaded();
    if (!main || !main->DebugFrame)
        return;
    main->DebugMinButt->setVisible(!minimized);
    main->DebugRestoreButt->setVisible(minimized);
    main->DebugFrame->setHeight(minimized ? debugFrameMinimizedHeight : debugFrameRestoredHeight);
    suPlaceDebugFrame();
}

void suPlaceDebugFrame()
{
    MainForm* main = MainForm::loaded();
    // A panel at full height is left where it is.
    if (!gDialogsState.debugFrameMinimized || !main || !main->DebugFrame || !main->MainStatus)
        return;
    ui::PictureBox& frame = *main->DebugFrame;
    // With a window 9000 twips wide and a panel of 3000, the left edge is (9000 - 3000) / 2 =
    // 3000.
    frame.Move(
        (main->ScaleWidth() - frame.Width()) / 2, main->MainStatus->Top() + ui::Screen::TwipsPerPixelY());
}

void resetDebugFrame()
{
    gDialogsState.debugFrameShown = false;
    gDialogsState.debugFrameMinimized = false;
}

} // namespace korva
