// The main window with an open database: its panes follow the window's size and the View
// menu, the split bars resize them, and the caption and record count name what is shown.
#include "base/OptionsFile.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/MainCaption.h"
#include "folderview/MainLayout.h"
#include "folderview/PaneSizes.h"
#include "folderview/ResultPlaces.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/StoreState.h"
#include "support/DatabaseFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;
namespace driver = ui::testing;

class MainWindowPanes : public DatabaseFixture {
protected:
    MainWindowPanes()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // What start-up sets: the bar sizes and the settings file's status bar.
        suInitGlobals();
        gProgram.showStatusBar = true;
        folder = addFolder(mainFolderId, QStringLiteral("Stock items"),
            testing::params({{"info", "Parts kept in the north store"}}));
        changeFolder(folder, [](FolderInfo& f) { f.Colour = ui::rgb(70, 130, 180); });
        for (int i = 0; i < 12; ++i)
            addListedRecordOfForm(folder, 1, {});
        main = &MainForm::load();
        main->resize(1280, 800);
        main->show();
        // What the opening of a database does before it shows the folder.
        lstUpdateList();
        frSetReport(gStoreState.showResultPane, true);
        frSetReportBarText(0, QStringLiteral("Low stock (3)"), QStringLiteral("rep"));
        frSetRoot(folder, 0, false);
        frSetCaption();
        driver::runEvents();
    }

    void TearDown() override
    {
        main->hide();
        DatabaseFixture::TearDown();
    }

    // Lays the panes out for the window's new size, as its Resize handler does.
    void resizeTo(int width, int height)
    {
        main->resize(width, height);
        frRearrangeMainWindow(0);
        driver::runEvents();
    }

    QRect area(QWidget* w) const { return QRect(w->mapTo(main, QPoint(0, 0)), w->size()); }

    QRect client() const
    {
        const int top = main->MenuBar()->isHidden() ? 0 : main->MenuBar()->height();
        return QRect(0, top, main->width(), main->height() - top);
    }

    // The visible panes lie inside the client area, none over another, none squeezed away.
    void expectPanesTile()
    {
        const QList<QWidget*> panes{main->MainList, main->ReportPic, main->RootInfPic, main->MainGrid, main->BackPic,
            main->DragPic(0), main->DragPic(2), main->DragPic(3)};
        QList<QRect> seen;
        for (QWidget* pane : panes) {
            if (pane->isHidden())
                continue;
            SCOPED_TRACE(pane->objectName().toStdString());
            QRect r = area(pane);
            if (pane == main->RootInfPic)
                r.setRight(area(main->MainGrid).right());
            EXPECT_GT(r.width(), 0);
            EXPECT_GT(r.height(), 0);
            EXPECT_TRUE(client().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            for (const QRect& other : seen)
                EXPECT_FALSE(r.intersects(other));
            seen << r;
        }
    }

    void shoot(const QString& name)
    {
        const QString folderPath = QStringLiteral(KORVA_SCREENSHOT_DIR);
        QDir().mkpath(folderPath);
        driver::screenshot(main, folderPath + QLatin1Char('/') + name);
    }

    int32_t folder = 0;
    MainForm* main = nullptr;
};

TEST_F(MainWindowPanes, PanesFollowTheWindowAtEverySize)
{
    for (const QSize size : {QSize(1280, 800), QSize(800, 600), QSize(640, 420), QSize(1600, 1000)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        resizeTo(size.width(), size.height());
        expectPanesTile();
        // The folder tree starts level with the folder's bar, not above it.
        EXPECT_EQ(area(main->MainList).top(), area(main->RootInfPic).top());
        // The form area reaches the right edge and the status bar.
        EXPECT_EQ(area(main->BackPic).right(), client().right());
        EXPECT_EQ(area(main->BackPic).bottom() + 1, area(main->MainStatus).top());
        EXPECT_EQ(area(main->MainStatus).bottom(), client().bottom());
        EXPECT_EQ(area(main->MainGrid).top(), area(main->RootInfPic).bottom() + 1);
    }
    resizeTo(1280, 800);
    shoot(QStringLiteral("main-1280x800.png"));
    resizeTo(800, 600);
    shoot(QStringLiteral("main-800x600.png"));
}

TEST_F(MainWindowPanes, ViewMenuSwitchesPanes)
{
    resizeTo(1280, 800);
    ASSERT_TRUE(main->mnuView2(0)->Checked());
    // The folder tree goes; the result pane takes the whole column.
    main->mnuView2(0)->action()->trigger();
    driver::runEvents();
    EXPECT_FALSE(gStoreState.showFolderList);
    EXPECT_FALSE(main->mnuView2(0)->Checked());
    EXPECT_TRUE(main->MainList->isHidden());
    EXPECT_FALSE(main->ReportPic->isHidden());
    EXPECT_EQ(area(main->ReportPic).top(), area(main->RootInfPic).top());
    expectPanesTile();
    // Without the result pane too, the content starts at the left edge.
    main->mnuView2(2)->action()->trigger();
    driver::runEvents();
    EXPECT_FALSE(gStoreState.showResultPane);
    EXPECT_FALSE(main->mnuView2(2)->Checked());
    EXPECT_TRUE(main->ReportPic->isHidden());
    EXPECT_TRUE(main->DragPic(1)->isHidden());
    EXPECT_EQ(area(main->RootInfPic).left(), 0);
    expectPanesTile();
    // The status bar goes and the form area reaches the bottom.
    main->mnuView2(3)->action()->trigger();
    driver::runEvents();
    EXPECT_FALSE(gProgram.showStatusBar);
    EXPECT_TRUE(main->MainStatus->isHidden());
    EXPECT_EQ(area(main->BackPic).bottom(), client().bottom());
    main->mnuView2(0)->action()->trigger();
    driver::runEvents();
    EXPECT_FALSE(main->MainList->isHidden());
    EXPECT_EQ(area(main->MainList).left(), 0);
    expectPanesTile();
}

TEST_F(MainWindowPanes, DraggingTheColumnBarWidensTheFolderColumn)
{
    resizeTo(1280, 800);
    QWidget* bar = main->DragPic(1);
    const int before = main->MainList->width();
    const QPoint at(3, 200);
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    const QPoint to(at.x() + 120, at.y());
    QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    // While dragging the panes move and the bar stays.
    EXPECT_EQ(main->MainList->width(), before + 120);
    EXPECT_EQ(area(bar).left(), before);
    QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
    driver::runEvents();
    EXPECT_EQ(area(bar).left(), before + 120);
    EXPECT_EQ(gDatabase.head.FolderPaneWidth, 2500 + 120 * 15);
    expectPanesTile();
}

TEST_F(MainWindowPanes, CaptionAndRecordCountNameWhatIsShown)
{
    EXPECT_EQ(main->Caption(), QStringLiteral("database.korva - ") + productName());
    EXPECT_EQ(main->RecNLab->Caption(), QStringLiteral("Records: 1/12"));
    const double right = main->RecNLab->Left() + main->RecNLab->Width();
    main->frNavRecords(3);
    EXPECT_EQ(main->RecNLab->Caption(), QStringLiteral("Records: 12/12"));
    EXPECT_EQ(main->RecNLab->Left() + main->RecNLab->Width(), right) << "a longer count grows to the left";
}

} // namespace
} // namespace korva
