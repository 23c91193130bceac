// The database's own toolbar on bar 0 once a database opens, and its button run for real.
#include "mainwindow/UserButtonBars.h"

#include "BarFixture.h"
#include "dialogs/WorkMode.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBarPointer.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/ToolbarText.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Each test creates its own database after the main form is shown, so what the bars hold comes
// from the opening itself and not from the fixture.
struct BarsOfADatabase : DatabaseFixture {
    BarsOfADatabase()
        : DatabaseFixture(Start::Program)
    {
    }
};

TEST_F(BarsOfADatabase, OpeningADatabaseShowsItsToolbarWhoseButtonsRun)
{
    MainForm& form = MainForm::load();
    form.show();
    const QString path = createDatabase(QStringLiteral("bars"));
    // 0 means a database is open. The checks below read its head, so the test stops here when
    // creating it failed.
    ASSERT_EQ(gDbClosed, 0);
    ASSERT_GE(gDatabase.head.UserToolbar.ButtonCount, 1);
    EXPECT_EQ(gButtonBars[0].ButtonCount, gDatabase.head.UserToolbar.ButtonCount);
    EXPECT_EQ(gButtonBars[0].Buttons[0].Caption, gDatabase.head.UserToolbar.Buttons[0].Caption);
    // Heights are in twips, 15 to a pixel, so a bar 35 pixels high measures 525.
    EXPECT_EQ(userButtonBarHeight(0), 35 * 15);
    ASSERT_TRUE(form.ubPic(0)->isVisible());


    // The toolbar edited: the next preparation shows it, and its button runs its action.
    registerBarTestAction();
    gDatabase.head.UserToolbar = barOf({barItem(QStringLiteral("Hello")), barItem(QStringLiteral("World"))});
    // The assignment above changes only the database's head. This call carries it into bar 0 and
    // lays the bar out, so the rectangle may be read only afterwards.
    suPrepareWorkMode();
    const BarButtonRect& button = gMainWindowState.barButtonRects[0][1];
    // The rectangle is in twips and the click in pixels, hence the division by 15. The second 15
    // is already a pixel row, inside the 35 of the bar.
    driver::click(form.ubPic(0), QPoint((button.X + button.Width / 2) / 15, 15));
    EXPECT_EQ(ranItems(), QStringList{QStringLiteral("World")});
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(BarsOfADatabase, ARightClickStoresTheFolderBarWithTheFolder)
{
    MainForm& form = MainForm::load();
    form.show();
    createDatabase(QStringLiteral("bars"));
    neLoadRoot(mainFolderId, gDatabase.curFolder, true);
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_toolbar_show"), QStringLiteral("1"));
    gButtonBars[1] = barOf({barItem(QStringLiteral("Folder button"))});
    pvLayoutButtonBar(1);
    // Button 2 is the right one, released five pixels into the bar.
    form.ubPic_MouseUp(1, 2, 0, 15 * 5, 15 * 5);

    FolderInfo stored;
    // Read back into a separate record, because curFolder alone would not show that the toolbar
    // text reached the database.
    neLoadRoot(mainFolderId, stored, true);
    EXPECT_EQ(ParGet(stored.Params, QStringLiteral("root_toolbar")), glPackToolbar(gButtonBars[1]));
    EXPECT_EQ(
        ParGet(gDatabase.curFolder.Params, QStringLiteral("root_toolbar")), glPackToolbar(gButtonBars[1]));
}

} // namespace
