// The folder view panel's messages: the no-records message of a records folder and the locked
// panel of a folder the user may not read, drawn in the main window's content area.
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "folderview/FolderShow.h"
#include "folderview/MainLayout.h"
#include "folderview/RootsMessage.h"
#include "mainwindow/MainForm.h"
#include "platform/calendar/CalendarView.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/FolderInfo.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"

#include <QCalendarWidget>
#include <QDir>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;
namespace driver = ui::testing;

class RootsMessage : public DatabaseFixture {
protected:
    RootsMessage()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        suInitGlobals();
        // Group 2 may read nothing; its user "Guest" has index 1.
        testing::loginAdministrator({GroupDef{2, QStringLiteral("Guests"), 0, {}, {}}}, {{2, "Guest", 2}});
        main = &MainForm::load();
        main->resize(1100, 700);
        main->show();
    }

    void TearDown() override
    {
        main->hide();
        DatabaseFixture::TearDown();
    }

    void show(int32_t folder)
    {
        frSetRoot(folder, 0, true);
        driver::runEvents();
    }

    ui::PictureBox& panel() const { return *main->RootsPic; }

    // Whether any point of the row (pixels of the panel) differs from the white background.
    bool rowHasInk(int y) const
    {
        const QImage image = main->RootsPic->Image();
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
        return false;
    }

    MainForm* main = nullptr;
};

TEST_F(RootsMessage, RecordsFolderWithoutRecordsShowsItsMessageAroundTheMiddle)
{
    // The pointer to the folders below shows only for a folder that has some.
    const struct {
        const char* name;
        QString params;
        bool subFolder;
        QString shown;
    } cases[] = {
        {"default texts, sub-folders below", {}, true, txGetText(620, 0) + QStringLiteral("\r\n") + txGetText(620, 1)},
        {"default texts, nothing below", {}, false, txGetText(620, 0)},
        {"own message of two lines", testing::params({{"root_norecmsg", "Nothing here yet\r\nAdd a record"}}), false,
            QStringLiteral("Nothing here yet\r\nAdd a record")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t folder = addFolder(mainFolderId, QStringLiteral("Empty"), c.params);
        if (c.subFolder)
            addFolder(folder, QStringLiteral("Below"));
        show(folder);
        ASSERT_TRUE(panel().isVisible());
        EXPECT_EQ(panel().Tag(), c.shown);
        const int middle = panel().Image().height() / 2;
        // The first line begins 15 pixels above the middle, a second one 3 pixels below it;
        // nothing far above or below them.
        EXPECT_TRUE(rowHasInk(middle - 8));
        EXPECT_EQ(rowHasInk(middle + 8), c.shown.contains(u'\n'));
        EXPECT_FALSE(rowHasInk(middle - 40));
        EXPECT_FALSE(rowHasInk(middle + 60));
    }
}

TEST_F(RootsMessage, FolderTheUserMayNotReadShowsTheLockedPanelInPlaceOfItsViews)
{
    const int32_t calendar = addFolder(mainFolderId, QStringLiteral("Bookings"),
        testing::params({{"root_content_type", "3"}, {"xcal_showdates", "1"},
            {"info", "Rooms booked for the spring fair"}}));
    show(calendar);
    EXPECT_FALSE(main->xCal->isHidden());
    EXPECT_FALSE(main->xDates->isHidden());
    EXPECT_TRUE(panel().Tag().isEmpty());

    testing::loginAs(1);
    show(calendar);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().Tag(), txGetText(254, 2));
    EXPECT_TRUE(main->xCal->isHidden());
    EXPECT_TRUE(main->xDates->isHidden());
    EXPECT_TRUE(main->RootChartPic->isHidden());
    EXPECT_TRUE(main->RootWB->isHidden());

    // The grey header band at the top of the frame, right of the title.
    const QImage image = panel().Image();
    const QPoint band(image.width() / 2 + 120, image.height() / 2 - 50 - 5 + 3);
    EXPECT_EQ(image.pixel(band) & 0xFFFFFF, 0xE6E6E6u);
    // The description sits below the frame, 45 pixels under the middle.
    EXPECT_TRUE(rowHasInk(image.height() / 2 + 40 + 5 + 10 + 6));

    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    driver::screenshot(main, dir + QStringLiteral("/locked-folder.png"));
}

TEST_F(RootsMessage, DatePickerFollowsTheCalendarWhileThePanelIsHidden)
{
    const int32_t calendar = addFolder(mainFolderId, QStringLiteral("Bookings"),
        testing::params({{"root_content_type", "3"}, {"xcal_showdates", "1"}}));
    show(calendar);
    ASSERT_FALSE(main->xDates->isHidden());
    main->RootsPic->setVisible(false);
    main->xCal->setVisible(false);
    frDrawRootsPic();
    EXPECT_TRUE(main->xDates->isHidden());
}

} // namespace
} // namespace korva
