/*
 * Carries out progress display requests on the main window: the wait panel, enabling and
 * disabling, menus, and placing or focusing windows. Methods that need the form ask for the loaded
 * one on each call and do nothing without it, so no pointer outlives the window.
 */
#include "mainwindow/MainWindowDisplay.h"

#include "base/LanguageTexts.h"
#include "dialogs/StatusHint.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "store/CurrentFolder.h"
#include "store/NetMode.h"

#include <QProgressBar>

namespace korva {

namespace {

class MainWindowDisplay final : public DisplayLink {
public:
    void showWaitPanel() override
    {
        MainForm* form = MainForm::loaded();
        if (!form)
            return;
        form->PleaseWaitPic->setVisible(true);
        form->PleaseWaitBar->setVisible(true);
        form->PleaseWaitText->setVisible(true);
        form->PleaseWaitPic->ZOrder(0);
        // Only schedules a repaint; the panel is drawn once events are processed.
        form->update();
    }

    void hideWaitPanel() override
    {
        if (MainForm* form = MainForm::loaded()) {
            // The bar is a child of the panel and disappears with it.
            form->PleaseWaitPic->setVisible(false);
            form->PleaseWaitText->setVisible(false);
        }
    }

    void setWaitProgress(int percent, const QString& line) override
    {
        if (MainForm* form = MainForm::loaded()) {
            // QProgressBar ignores a value outside 0 to 100, but the text still changes.
            form->PleaseWaitBar->setValue(percent);
            form->PleaseWaitText->setCaption(line);
        }
    }

    void enableMainWindow(bool enabled) override
    {
        MainForm* form = MainForm::loaded();
        if (!form)
            return;
        // Enabling the form alone would not revive children that were disabled individually, so
        // both are set each time.
        for (ui::PictureBox* bar : form->ubPic.members())
            bar->setEnabled(enabled);
        form->MainList->setEnabled(enabled);
        form->MainPic->setEnabled(enabled);
        form->setEnabled(enabled);
    }

    void enableMainMenus(bool enabled) override
    {
        MainForm* form = MainForm::loaded();
        if (!form)
            return;
        for (ui::Menu* menu : { form->mnuFile, form->mnuAdd, form->mnuREp, form->mnuFolder, form->mnuMyMenu })
            menu->setEnabled(enabled);
        // Changing the structure is for a database used alone; records need a folder that shows some.
        form->mnuMod->setEnabled(enabled && gNetMode == 0);
        form->mnuMod->setStatusTip(gNetMode == 0 ? QString() : txGetText(1850, 2));
        // Evaluated only at this call, so it must be repeated after the folder or its record count
        // changes.
        form->mnuRecord->setEnabled(enabled && !gCurFolderNoRecords && gCurFolderRecCount > 0);
    }

    void showStatusHint(const QString& text) override { korva::showStatusHint(text); }

    void centerOnMainWindow(QWidget* window) override
    {
        MainForm* form = MainForm::loaded();
        if (!form)
            return;
        // A main window at 100 and 1000 wide puts a 400 wide window at 400; a wider one sticks out
        // equally on both sides.
        const QRect main = form->frameGeometry();
        const QSize size = window->frameGeometry().size();
        window->move(main.left() + (main.width() - size.width()) / 2,
            main.top() + (main.height() - size.height()) / 2);
    }

    void giveFocus(QWidget* widget) override
    {
        // Qt also reports a widget as disabled when its parent is, so nothing inside the form gets
        // focus after enableMainWindow(false).
        if (widget->isVisible() && widget->isEnabled())
            widget->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace

DisplayLink& mainWindowDisplay()
{
    static MainWindowDisplay link;
    return link;
}

} // namespace korva
