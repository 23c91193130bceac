// The main window's HTML views: the timer that serves their pages' action links, and their
// right-clicks.
#include "mainwindow/MainForm.h"

#include "common/ParamString.h"
#include "dialogs/TextFormulaEdit.h"
#include "folderview/FolderShow.h"
#include "folderview/HtmlView.h"
#include "mainwindow/HtmlRequestTick.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Timer.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineView>

namespace korva {

namespace {

// The folder's page in the text-formula editor, for a user with full access to the folder; the
// folder is shown again with the text the editor gives back.
void editFolderPage()
{
    if (qeRootAccess(gDatabase.curFolder, -1, accessFull) < accessFull)
        return;
    const QString key = QStringLiteral("html_text");
    ParSet(gDatabase.curFolder.Params, key,
        suEditTextFormula(ParGet(gDatabase.curFolder.Params, key), -1, QString()));
    frSetRoot(gDatabase.curFolder.Id, 0, false);
}

} // namespace

void MainForm::installHtmlViews()
{
    ui::on(RootHTMLTimer, &ui::Timer::Tick, this, &MainForm::RootHTMLTimer_Timer);
    // A prepared view shows no menu of the browser's own: a right-click is the window's.
    ui::on(RootWB.data(), &QWidget::customContextMenuRequested, this, &MainForm::RootWB_ContextMenu);
    ui::on(TreeWB.data(), &QWidget::customContextMenuRequested, this, &MainForm::TreeWB_ContextMenu);
}

void MainForm::RootHTMLTimer_Timer()
{
    htmlRequestTick(*this);
}

// A right-click runs the double-click action of the link under the pointer; elsewhere on the
// page it offers the page's text for editing.
void MainForm::RootWB_ContextMenu(const QPoint& point)
{
    QPointer<MainForm> window(this);
    runDoubleClickScriptAt(*RootWB, point, [window](bool ran) {
        if (!ran && window)
            QTimer::singleShot(0, window.data(), &editFolderPage);
    });
}

// The tree's page offers no editing: only a link's double-click action runs.
void MainForm::TreeWB_ContextMenu(const QPoint& point)
{
    runDoubleClickScriptAt(*TreeWB, point, [](bool) {});
}

} // namespace korva
