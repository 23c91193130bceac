// The main window's small events: the regions of the folder information bar and what a double
// click on them asks, the debug frame kept in front, the result caption's menu.
#include "OpenWindowFixture.h"

#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "exchange/ImportState.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderViewState.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"

#include <QMenu>

namespace korva::testing {
namespace {

namespace driver = ui::testing;

class WindowEvents : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        form->show();
        // Twips, 15 to a pixel: the bar is about 773 pixels wide and 44 high, so the points
        // clicked below, up to x 600 and y 30, all lie inside it.
        form->RootInfPic->Move(3750, 450, 11600, 660);
        form->RootInfPic->show();
        // Another pane lying over the bar would take the clicks.
        form->RootInfPic->raise();
        driver::runEvents();
    }
    void TearDown() override
    {
        // An answer left over from a test that stopped early would otherwise reply to a box in the
        // next one. The flags are globals and outlive the form's test in the same way.
        driver::dropAnswers();
        gProgram.mayEditFolders = true;
        gDialogsState.designerOpen = false;
        OpenWindowFixture::TearDown();
    }
};

// The click's position picks the region and the bar keeps its name in Tag. Height decides first:
// from y 20 down it is "info", even under the icon. Above that, with a name 100 pixels wide, x 124
// is still the name and x 125 is already "col".
TEST_F(WindowEvents, TheInformationBarRemembersTheRegionReleasedLast)
{
    gFolderViewState.folderNameWidth = 1500; // twips: 100 pixels
    const struct {
        const char* name;
        QPoint at; // pixels
        const char* region;
    } cases[] = {
        { "top left corner", { 2, 2 }, "ico" },
        { "just right of the icon", { 20, 5 }, "name" },
        { "end of the name", { 124, 19 }, "name" },
        { "past the name", { 125, 5 }, "col" },
        { "under the caption line", { 2, 20 }, "info" },
        { "far right, low", { 600, 30 }, "info" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver::click(form->RootInfPic, c.at);
        EXPECT_EQ(form->RootInfPic->Tag(), QLatin1String(c.region));
    }
}

// The point (300, 30) lies in the "info" region, the one whose double click edits the folder's
// description.
TEST_F(WindowEvents, ADoubleClickOnTheDescriptionAsksOnlyAUserWhoMayChangeFolders)
{
    const QString before = gDatabase.curFolder.Params;
    gProgram.mayEditFolders = false;
    // No answer is queued, so a box that opened here would show up among the driver's problems.
    driver::doubleClick(form->RootInfPic, QPoint(300, 30));
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "nothing is asked";

    gProgram.mayEditFolders = true;
    bool asked = false;
    // The answer has to be queued before the double click, which does not return until the modal
    // box is closed.
    driver::answerNextModal([&asked](QWidget* box) {
        asked = true;
        driver::clickButton(box, QStringLiteral("Cancel"));
    });
    driver::doubleClick(form->RootInfPic, QPoint(300, 30));
    EXPECT_TRUE(asked);
    EXPECT_EQ(gDatabase.curFolder.Params, before) << "a cancelled description changes nothing";

    driver::answerNextModal([](QWidget* box) {
        auto* text
            = box->findChild<ui::TextBox*>(QStringLiteral("MText")); // a description may have several lines
        ASSERT_NE(text, nullptr);
        text->setText(QStringLiteral("Shelves by the door"));
        driver::clickButton(box, QStringLiteral("OK"));
    });
    driver::doubleClick(form->RootInfPic, QPoint(300, 30));
    EXPECT_EQ(
        ParGet(gDatabase.curFolder.Params, QStringLiteral("info")), QStringLiteral("Shelves by the door"));
    // Reads the folder again by its id, to show that the text was saved and not just put into the
    // current folder in memory.
    FolderInfo stored;
    neLoadRoot(gDatabase.curFolder.Id, stored, true);
    EXPECT_EQ(ParGet(stored.Params, QStringLiteral("info")), QStringLiteral("Shelves by the door"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WindowEvents, TheBarsRightButtonAndTheResultCaptionOpenTheirMenus)
{
    int folderMenus = 0;
    int reportMenus = 0;
    QObject::connect(form->mnuFolder->menu(), &QMenu::aboutToShow, form, [&folderMenus] { ++folderMenus; });
    QObject::connect(form->mnuREp->menu(), &QMenu::aboutToShow, form, [&reportMenus] { ++reportMenus; });
    // Queued before the click for the same reason as with a box: an open popup menu holds up the
    // test until it is answered.
    driver::answerNextPopup(QString());
    driver::click(form->RootInfPic, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(folderMenus, 1);
    EXPECT_EQ(form->RootInfPic->Tag(), QStringLiteral("ico")) << "the region is kept whatever the button";

    form->ReportPic->Move(0, 8000, 3000, 330);
    form->ReportPic->show();
    form->ReportPic->raise();
    form->mnuREp->setVisible(false);
    // No popup answer is queued for this click, since the menu must not open.
    driver::click(form->ReportPic);
    EXPECT_EQ(reportMenus, 0) << "a hidden Reports menu stays closed";
    form->mnuREp->setVisible(true);
    driver::answerNextPopup(QString());
    driver::click(form->ReportPic);
    EXPECT_EQ(reportMenus, 1);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WindowEvents, TheDebugFrameIsKeptInFrontUnlessTheDesignerIsOpen)
{
    // TearDown does not restore this flag, so the test puts it back itself.
    const bool shown = gDialogsState.debugFrameShown;
    gDialogsState.debugFrameShown = true;
    // Qt keeps child widgets in stacking order and raise() moves one to the end of the list, so
    // the last child is the one in front.
    auto frontChild = [this] { return form->children().last(); };
    gDialogsState.designerOpen = true;
    // Puts another pane in front first, so that the frame can only get there through a tick: the
    // one with the designer open must leave it behind, the next one must raise it.
    form->RootInfPic->raise();
    Q_EMIT form->UpdateTimer->Tick();
    EXPECT_NE(frontChild(), form->DebugFrame);
    gDialogsState.designerOpen = false;
    Q_EMIT form->UpdateTimer->Tick();
    EXPECT_EQ(frontChild(), form->DebugFrame);
    gDialogsState.debugFrameShown = shown;
}

} // namespace
} // namespace korva::testing
