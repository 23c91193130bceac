// The record bar's record-link strip: which buttons it shows, its looks under the pointer and
// the menus a release on a button opens.
#include "mainwindow/RecordLinks.h"

#include "OpenWindowFixture.h"
#include "base/Program.h"
#include "base/SessionState.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/RecordBarPrepare.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QMenu>
#include <QTimer>

#include <map>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::OpenWindowFixture;

class RecordLinkStrip : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gProgram.barHeightTwips
            = int16_t(22 * gProgram.twipsPerPixelY); // as the program sets them at start-up
        gProgram.barButtonTwips = int16_t(40 * gProgram.twipsPerPixelY);
        form->show();
        if (gSession.WorkModePreparations != 1) // only the run's first work mode prepares the strip
            pvPrepareRecordBar();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        // The records the links name: building the menus drops links to records that are gone.
        for (const int32_t standIn : { 5, 7 })
            linkedIds[standIn] = addListedRecordOfForm(folder, 1, {});
        for (QMenu* menu : {form->mnuAtts->menu(), form->mnuRecLinks->menu()})
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
                QTimer::singleShot(0, menu, [this, menu] { opened.push_back({menu, menu->pos()}); });
            });
    }
    void TearDown() override
    {
        driver::dropAnswers();
        OpenWindowFixture::TearDown();
    }

    // Shows a new record of the folder with this many attachments and links to the records made
    // for the ids 5 and 7.
    void showRecord(int attachments, const QString& linkNumbers)
    {
        QStringList ids;
        for (const QString& number : linkNumbers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ids << QString::number(linkedIds[number.toInt()]);
        const QString links = ids.join(QLatin1Char(' '));
        QString files;
        if (attachments > 0)
            ParSet(files, QStringLiteral("filen"), QString::number(attachments));
        std::map<int32_t, QString> values;
        values[-10] = files;
        values[-20] = links;
        const int32_t id = addListedRecordOfForm(folder, 1, values);
        frSetRoot(folder, id, false);
        ASSERT_TRUE(frSetRecord(id, false, false, false));
        ASSERT_EQ(gDatabase.curRecord.Id, id);
        driver::runEvents();
    }

    QImage strip() { return driver::grab(form->RecLinkPic); }
    // Where a menu pops up: just below the record bar, x + 2 pixels right of the form canvas's left
    // edge plus the strip's place on the bar.
    QPoint expectedMenuAt(int x) const
    {
        return form->BackPic->mapToGlobal(QPoint(form->RecLinkPic->x() + x + 2, 22 + 2));
    }
    // A press at from and a release at to (pixels of the strip), with the pointer moved between.
    void pressAndRelease(QPoint from, QPoint to)
    {
        driver::answerNextPopup(QString());
        driver::mouseDown(form->RecLinkPic, from);
        driver::mouseMoveTo(form->RecLinkPic, to);
        driver::mouseUp(form->RecLinkPic, to);
        driver::runEvents();
    }

    int32_t folder = 0;
    std::map<int32_t, int32_t> linkedIds;
    std::vector<std::pair<QMenu*, QPoint>> opened;
};

TEST_F(RecordLinkStrip, ShowsOneButtonForEachKindTheRecordHasAndTheUserMaySee)
{
    const struct {
        int attachments;
        const char* links;
        bool right2;
        bool shown;
        int width;
        int offset;
    } cases[] = {
        {3, "", true, true, 40, 0},
        {0, "5 7", true, true, 40, 40},
        {3, "5 7", true, true, 80, 0},
        {3, "5 7", false, true, 40, 40},
        {3, "", false, false, 0, 0},
        {0, "", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.attachments << " files, links \"" << c.links << "\", right 2 "
                                          << c.right2);
        gProgram.rightEnabled[2] = c.right2 ? 1 : 0;
        showRecord(c.attachments, QString::fromLatin1(c.links));
        EXPECT_EQ(form->RecLinkPic->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(form->RecLinkPic->width(), c.width);
            EXPECT_EQ(form->RecLinkPic->height(), 22);
            EXPECT_EQ(gMainWindowState.recLinkOffset, c.offset * gProgram.twipsPerPixelX);
        }
    }
}

TEST_F(RecordLinkStrip, ReleasesOpenTheMenuOfTheButtonUnderThePointer)
{
    showRecord(3, QStringLiteral("5 7"));
    pressAndRelease({10, 10}, {10, 10});
    pressAndRelease({50, 10}, {50, 10});
    pressAndRelease({10, 10}, {50, 10}); // pressed on attachments, released on links
    pressAndRelease({10, 10}, {200, 10}); // released outside: no menu
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].first, form->mnuAtts->menu());
    EXPECT_EQ(opened[0].second, expectedMenuAt(0));
    EXPECT_EQ(opened[1].first, form->mnuRecLinks->menu());
    EXPECT_EQ(opened[1].second, expectedMenuAt(40));
    EXPECT_EQ(opened[2].first, form->mnuRecLinks->menu());
    EXPECT_EQ(gMainWindowState.recLinkHotPart, -1);
}

TEST_F(RecordLinkStrip, ALinksOnlyStripOpensTheLinksMenuFromItsOnlyButton)
{
    showRecord(0, QStringLiteral("5"));
    pressAndRelease({10, 10}, {10, 10});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, form->mnuRecLinks->menu());
    EXPECT_EQ(opened[0].second, expectedMenuAt(0));
}

TEST_F(RecordLinkStrip, HoverAndPressLooksComeAndGo)
{
    showRecord(3, QStringLiteral("5 7"));
    const QImage normal = strip();
    driver::mouseMoveTo(form->RecLinkPic, {10, 10});
    EXPECT_EQ(gMainWindowState.recLinkHotPart, 0);
    const QImage hot = strip();
    EXPECT_NE(hot, normal);
    driver::mouseDown(form->RecLinkPic, {10, 10});
    const QImage pressed = strip();
    EXPECT_NE(pressed, hot);
    EXPECT_NE(pressed, normal);
    driver::answerNextPopup(QString());
    driver::mouseUp(form->RecLinkPic, {200, 10});
    driver::runEvents();
    EXPECT_TRUE(opened.empty());
    driver::mouseMoveTo(form->RecLinkPic, {50, 10});
    EXPECT_EQ(gMainWindowState.recLinkHotPart, 1);
    pvResetStripHover(nullptr); // the pointer is elsewhere
    EXPECT_EQ(gMainWindowState.recLinkHotPart, -1);
    EXPECT_EQ(strip(), normal);
    driver::dropAnswers();
}

TEST_F(RecordLinkStrip, WithoutARecordTheStripIgnoresTheMouse)
{
    showRecord(3, QStringLiteral("5"));
    gDatabase.curRecord = RecordData{};
    pvRecordLinksHover(10 * gProgram.twipsPerPixelX, 10 * gProgram.twipsPerPixelY, 1);
    pvRecordLinksHover(10 * gProgram.twipsPerPixelX, 10 * gProgram.twipsPerPixelY, 0);
    EXPECT_EQ(gMainWindowState.recLinkHotPart, -1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RecordLinkStrip, Screenshots)
{
    showRecord(3, QStringLiteral("5 7"));
    driver::mouseMoveTo(form->RecLinkPic, {50, 10});
    driver::screenshot(form->BackPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-bar-links-hot.png"));
    driver::mouseDown(form->RecLinkPic, {10, 10});
    driver::screenshot(form->RecordBarPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-bar-attachments-pressed.png"));
    driver::answerNextPopup(QString());
    driver::mouseUp(form->RecLinkPic, {200, 10});
}

} // namespace
} // namespace korva
