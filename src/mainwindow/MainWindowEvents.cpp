// The main window's small events: the mouse on the folder information bar and on the result
// pane's caption, the form canvas's vertical scroll bar, the rich-text shortcuts of rich-text
// elements, and the two background timers. The rich-text toolbar's own controls are wired by the
// toolbar itself.
#include "mainwindow/MainForm.h"

#include "actions/FolderCommands.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/WorkModeState.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "exchange/ImportState.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderInfoEdits.h"
#include "folderview/FolderViewState.h"
#include "forms/CanvasArrange.h"
#include "forms/Scanner.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "report/RichTextToolbar.h"
#include "report/RichTextToolbarPanel.h"

namespace korva {

void MainForm::installWindowEvents()
{
    ui::on(RootInfPic->events(), &ui::ControlEvents::MouseUp, this, &MainForm::RootInfPic_MouseUp);
    ui::on(RootInfPic->events(), &ui::ControlEvents::DblClick, this, &MainForm::RootInfPic_DblClick);
    ui::on(ReportPic, &ui::PictureBox::Click, this, &MainForm::ReportPic_Click);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &MainForm::VScroll1_Change);
    // Dragging the thumb re-arranges the canvas as it goes.
    ui::on(VScroll1, &ui::ScrollBar::Scroll, this, &MainForm::VScroll1_Change);
    ui::on(UpdateTimer, &ui::Timer::Tick, this, &MainForm::UpdateTimer_Timer);
    ui::on(scanTimer, &ui::Timer::Tick, this, &MainForm::scanTimer_Timer);
}

// Remembers the region of the bar released last (a double click acts on it); the right button
// opens the Folder menu. The regions, left to right: the icon, the name, the coloured rest; the
// description lies under the caption line.
void MainForm::RootInfPic_MouseUp(int16_t Button, int16_t, double X, double Y)
{
    if (Y >= 20.0 * gProgram.twipsPerPixelY)
        RootInfPic->setTag(QStringLiteral("info"));
    else if (X < 20.0 * gProgram.twipsPerPixelX)
        RootInfPic->setTag(QStringLiteral("ico"));
    else if (X < 25.0 * gProgram.twipsPerPixelX + gFolderViewState.folderNameWidth)
        RootInfPic->setTag(QStringLiteral("name"));
    else
        RootInfPic->setTag(QStringLiteral("col"));
    if (Button == ui::button::Right)
        PopUpMnuFolder();
}

void MainForm::RootInfPic_DblClick()
{
    if (!gProgram.mayEditFolders)
        return;
    const QString& region = RootInfPic->Tag();
    if (region == QLatin1String("ico"))
        pvPickFolderIcon();
    else if (region == QLatin1String("name"))
        pvRenameCurrentFolder();
    else if (region == QLatin1String("col"))
        pvPickFolderColor();
    else if (region == QLatin1String("info"))
        pvEditFolderDescription();
}

void MainForm::ReportPic_Click()
{
    if (mnuREp->Visible())
        PopupMenu(mnuREp);
}

void MainForm::VScroll1_Change()
{
    frMainScrollChanged();
}

// Ctrl+B and Ctrl+U toggle bold and underline of the selection, as their toolbar buttons do.
// There is no shortcut for italic.
void MainForm::SomeRTF_KeyDown(int16_t, int16_t KeyCode, int16_t Shift)
{
    if (Shift != ui::shiftmask::Ctrl || (KeyCode != 'B' && KeyCode != 'U'))
        return;
    const RichTextToolbarPanel toolbar = richTextToolbarOf(this);
    if (!toolbar)
        return;
    const QString key = KeyCode == 'B' ? QStringLiteral("b") : QStringLiteral("u");
    toolbar.Bar->setButtonValue(key, !toolbar.Bar->ButtonValue(key));
    rtfApplyToolbarButton(key);
}

// Keeps the debug frame in front of panes laid out again meanwhile.
void MainForm::UpdateTimer_Timer()
{
    if (gDialogsState.designerOpen || gImportSourceOpen)
        return;
    if (gDialogsState.debugFrameShown)
        DebugFrame->ZOrder(0);
}

void MainForm::scanTimer_Timer()
{
    scanPoll();
}

} // namespace korva
