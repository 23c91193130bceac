/*
 * Forwards the calls of MainWindowLink to the loaded MainForm. With no window loaded, the two
 * getters return null and the other calls do nothing, so callers need no check before a call but
 * must test what a getter returns.
 */
#include "mainwindow/MainFormLink.h"

#include "base/MainWindowLink.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/PictureBox.h"

#include <QWebEngineView>

namespace korva {

namespace {

// Asks MainForm::loaded() every time, so a main window that is gone answers as none.
class MainFormLink final : public MainWindowLink {
public:
    QWidget* window() const override { return MainForm::loaded(); }

    void setTitle(const QString& title) override
    {
        if (MainForm* main = MainForm::loaded())
            main->setCaption(title);
    }

    void showSubFolderPane(bool visible) override
    {
        if (MainForm* main = MainForm::loaded())
            main->RootsPic->setVisible(visible);
    }

    void cachesCleared() override
    {
        if (MainForm* main = MainForm::loaded())
            main->xCalDefViewSet = false;
    }

    QWidget* treeHtmlView() const override
    {
        MainForm* main = MainForm::loaded();
        return main ? main->TreeWB : nullptr;
    }
};

} // namespace

MainWindowLink& mainFormLink()
{
    // Built on the first call and kept until the program ends, so the reference stays valid across
    // main windows.
    static MainFormLink link;
    return link;
}

} // namespace korva
