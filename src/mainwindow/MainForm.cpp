#include "mainwindow/MainForm.h"

#include "actions/ScriptVars.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainFormLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "query/ResultMenu.h"
#include "shell/EditionHooks.h"
#include "shell/MainWindowLink.h"
#include "shell/Product.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

#include <QPointer>

namespace korva {

namespace {

// One window for the run, deleted with the application object (widgets must not outlive it).
QPointer<MainForm>& instance()
{
    static QPointer<MainForm> form;
    return form;
}

template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

MainForm* MainForm::loaded() { return instance(); }

MainForm& MainForm::load()
{
    if (!instance()) {
        instance() = new MainForm;
        qAddPostRoutine([] { delete instance(); });
        setMainWindowLink(&mainFormLink());
    }
    return *instance();
}

MainForm::MainForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setCaption(productName());
    setWindowIcon(akGetAppIcon());
    resize(1024, 700);

    mnuFile = named(MenuBar()->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuMod = named(MenuBar()->addMenu(QStringLiteral("&Modify")), "mnuMod");
    mnuAdd = named(MenuBar()->addMenu(QStringLiteral("&Add")), "mnuAdd");
    mnuRecord = named(MenuBar()->addMenu(QStringLiteral("&Record")), "mnuRecord");
    mnuFolder = named(MenuBar()->addMenu(QStringLiteral("F&older")), "mnuFolder");
    mnuREp = named(MenuBar()->addMenu(QStringLiteral("R&eports")), "mnuREp");
    mnuMyMenu = named(MenuBar()->addMenu(QStringLiteral("&Tools")), "mnuMyMenu");
    mnuRepM[2] = mnuREp->addAction(QStringLiteral("&Print the Records of the Result..."), [] {
        VarStore vars;
        qePrintQueryResult(vars);
    });
    mnuRepM[2]->setEnabled(false);

    MainList = named(new ui::TreeView(this), "MainList");
    MainList->setGeometry(0, 30, 250, 600);
    ui::on(MainList, &ui::TreeView::Expand, this, &MainForm::MainList_Expand);
    MainPic = named(new ui::PictureBox(this), "MainPic");
    MainPic->Move(3750, 450, 11600, 9000);
    RootsPic = named(new ui::PictureBox(this), "RootsPic");
    RootsPic->Move(3750, 450, 11600, 9000);
    RootsPic->setVisible(false);
    MainStatus = named(new ui::PictureBox(this), "MainStatus");
    MainStatus->Move(0, 9750, 15360, 330);
    MainStatus->setAutoRedraw(true);

    PleaseWaitPic = named(new ui::PictureBox(this), "PleaseWaitPic");
    PleaseWaitPic->Move(0, 9300, 15360, 450);
    PleaseWaitPic->setVisible(false);
    PleaseWaitBar = named(new QProgressBar(PleaseWaitPic), "PleaseWaitBar");
    PleaseWaitBar->setRange(0, 100);
    PleaseWaitBar->setGeometry(4, 6, 200, 18);
    PleaseWaitText = named(new ui::Label(PleaseWaitPic), "PleaseWaitText");
    PleaseWaitText->Move(3300, 90, 11800, 270);
    PleaseWaitText->setVisible(false);

    createUserButtonBars();
}

void MainForm::MainList_Expand(QTreeWidgetItem* Node)
{
    const QString key = ui::TreeView::NodeKey(Node);
    if (key.startsWith(QLatin1String("root")) && Node->childCount() > 0
        && ui::TreeView::NodeKey(Node->child(0)).startsWith(QLatin1String("subr")))
        qeTreeExpandFolder(key.mid(4).toInt());
}

void MainForm::CloseSoftware()
{
    close();
    // Queued, so that a close asked for during start-up ends the event loop once it runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace korva
