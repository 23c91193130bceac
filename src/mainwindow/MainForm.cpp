#include "mainwindow/MainForm.h"

#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/Product.h"
#include "dialogs/StatusHint.h"
#include "folderview/FolderTree.h"
#include "forms/FormHost.h"
#include "mainwindow/MainFormLink.h"
#include "mainwindow/ResultPanes.h"
#include "net/NetQueue.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace korva {

namespace {

// One window for the run, deleted with the application object (widgets must not outlive it).
QPointer<MainForm>& instance()
{
    static QPointer<MainForm> form;
    return form;
}

} // namespace

MainForm* MainForm::loaded() { return instance(); }

MainForm& MainForm::load()
{
    if (!instance()) {
        instance() = new MainForm;
        qAddPostRoutine([] { delete instance(); });
        setMainWindowLink(&mainFormLink());
        resultPanes(); // the result places are made inside the window
        instance()->createResultListHandlers();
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
    createMenus();
    createPanes();
    createTimers();
    // The 1 ms drain runs only while events wait: an idle program does not wake a thousand times
    // a second.
    ui::on(netProcessBufferTimer, &ui::Timer::Tick, this, [](MainForm* form) {
        netDrainQueue();
        if (netQueueCount() == 0)
            form->netProcessBufferTimer->setEnabled(false);
    });
    netSetQueueWake([timer = QPointer<ui::Timer>(netProcessBufferTimer)] {
        if (timer && !timer->Enabled())
            timer->setEnabled(true);
    });
    mnuRepM.on(&ui::Menu::Click, this, &MainForm::mnuRepM_Click);
    createDeveloperPanel();
    installSecondsTick();
    installTimersTick();
    createUserButtonBars();
    installMenuCommands();
    mnuQuit.on(&ui::Menu::Click, this, &MainForm::mnuQuit_Click);
    ui::on(MainList, &ui::TreeView::NodeClick, this, &MainForm::MainList_NodeClick);
    ui::on(animTimer, &ui::Timer::Tick, this, &MainForm::animTimer_Tick);
    ui::on(this, &ui::Form::Load, this, &MainForm::Form_Load);
    ui::on(this, &ui::Form::Resize, this, &MainForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &MainForm::Form_QueryUnload);
    // A menu entry's tip, such as why it is greyed, takes the status bar while the pointer rests
    // on it; the bar's hint comes back once it left.
    ui::on(this, &ui::Form::StatusTip, this, [shown = std::make_shared<QString>()](MainForm* form, const QString& text) {
        if (!text.isEmpty()) {
            showStatusNote(text);
            *shown = text;
        } else if (!shown->isEmpty() && form->MainStatus->Tag() == *shown) {
            form->MainStatus->setTag(QString());
            showStatusHint(txGetText(1730, 0));
            shown->clear();
        }
    });
    installPaneHandlers();
    installViewSettingsMenu();
    createWorkModeControls();
    installRequestTimers();
    installFolderCommands();
    createCalendarHandlers();
    createFolderTreeHandlers();
    createChartDateBoxes();
    installHtmlViews();
    createRichTextToolbar();
    createRecordBar();
    createFormHost();
    installElementEvents();
    createTableStyleCommands();
    createRecordGridHandlers();
    createRecordMenuResults();
}

void MainForm::MainList_Expand(QTreeWidgetItem* Node)
{
    const QString key = ui::TreeView::NodeKey(Node);
    if (key.startsWith(QLatin1String("root")) && Node->childCount() > 0
        && ui::TreeView::NodeKey(Node->child(0)).startsWith(QLatin1String("subr")))
        qeTreeExpandFolder(key.mid(4).toInt());
}

} // namespace korva
