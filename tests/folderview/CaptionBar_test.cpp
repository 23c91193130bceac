// The coloured caption bars and the folder information bar.
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/CaptionBar.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/PaneSizes.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;

// Draws caption bars into picture boxes and reads single pixels and the kept Tag back, so the
// checks see what was painted. The first two tests call frDrawCaptionBar on a bare box of 300 by
// 30 pixels; the last one sets gDatabase.curFolder, calls frDrawFolderInfo and looks at the main
// window's bar and at gFolderViewState. Point takes twips, 15 to a pixel here. The twips per pixel
// sit in the global gProgram, so a test that changes them has to put them back.
class CaptionBar : public DatabaseFixture {
protected:
    CaptionBar()
        : DatabaseFixture(Start::Program)
    {
    }
};

TEST_F(CaptionBar, FrameIsADarkerShadeAndTheCaptionIsKept)
{
    // The frame is the back colour less 50 in each channel, stopping at 0: (50, 50, 255) gives (0,
    // 0, 205).
    const struct {
        const char* name;
        int32_t back;
        int32_t frame;
        const char* style;
        bool leftEdgeFramed;
    } cases[] = {
        {"white", ui::rgb(255, 255, 255), ui::rgb(205, 205, 205), "", true},
        {"black clamps at 0", ui::rgb(0, 0, 0), ui::rgb(0, 0, 0), "", true},
        {"blue pane bar", ui::rgb(50, 50, 255), ui::rgb(0, 0, 205), "", true},
        {"record bar leaves its left edge open", ui::rgb(240, 240, 240), ui::rgb(190, 190, 190), "recbar", false},
        {"status bar too", ui::rgb(240, 240, 240), ui::rgb(190, 190, 190), "statusbar", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::PictureBox bar;
        bar.setBorderStyle(0);
        bar.resize(300, 30);
        frDrawCaptionBar(bar, 450, 4500, c.back, QStringLiteral("Result"), QString(), 0, QLatin1String(c.style), -1, 0);
        EXPECT_EQ(bar.Tag(), QStringLiteral("Result"));
        EXPECT_EQ(bar.Point(150 * 15, 0), c.frame);          // top edge
        EXPECT_EQ(bar.Point(299 * 15, 15 * 15), c.frame);    // right edge, 1 pixel in
        EXPECT_EQ(bar.Point(150 * 15, 29 * 15), c.frame);    // bottom edge
        // Where frame and back are the same colour, as for black, the left pixel matches the frame
        // whether or not an edge was drawn, hence the second half of the condition.
        EXPECT_EQ(bar.Point(0, 15 * 15) == c.frame, c.leftEdgeFramed || c.frame == c.back);
        EXPECT_EQ(bar.Point(280 * 15, 15 * 15), c.back);     // inside, right of the caption
    }
}

// A screen whose pixels are not square: the right edge is an x, one horizontal pixel in.
TEST_F(CaptionBar, TheRightEdgeIsOneHorizontalPixelIn)
{
    const int16_t tall = gProgram.twipsPerPixelY;
    // The box is 4500 twips wide, so one pixel of 15 in from the right is 4485, column 299. An
    // inset taken from the vertical 30 would land on 4470, column 298, and miss the pixel checked
    // below.
    gProgram.twipsPerPixelY = 30;
    ui::PictureBox bar;
    bar.setBorderStyle(0);
    bar.resize(300, 30);
    frDrawCaptionBar(bar, 450, 4500, ui::rgb(255, 255, 255), QStringLiteral("Result"), QString(), 0, QString(), -1, 0);
    gProgram.twipsPerPixelY = tall;
    EXPECT_EQ(bar.Point(299 * 15, 15 * 15), ui::rgb(205, 205, 205));
}

TEST_F(CaptionBar, FolderBarFollowsTheFolderAndItsHiddenHead)
{
    MainForm& main = MainForm::load();
    gDatabase.curFolder.Name = QStringLiteral("Stock items");
    gDatabase.curFolder.Colour = ui::rgb(255, 255, 255);
    frDrawFolderInfo();
    EXPECT_EQ(gFolderViewState.infoBarHeight, 44 * gProgram.twipsPerPixelY);
    EXPECT_EQ(main.RootInfPic->Height(), 44 * 15);
    EXPECT_EQ(main.RootInfPic->Tag(), QStringLiteral("Stock items"));
    EXPECT_GT(gFolderViewState.folderNameWidth, 0);
    // Black on a light bar.
    EXPECT_EQ(main.RecNLab->ForeColor(), ui::rgb(0, 0, 0));

    // A hidden head takes the bar's height to 0, yet the count label's colour still follows the
    // folder: white on the 150 grey.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_hide_head"), QStringLiteral("1"));
    gDatabase.curFolder.Colour = ui::rgb(150, 150, 150);
    frDrawFolderInfo();
    EXPECT_EQ(gFolderViewState.infoBarHeight, 0);
    EXPECT_EQ(main.RootInfPic->Height(), 0);
    EXPECT_EQ(main.RecNLab->ForeColor(), ui::rgb(255, 255, 255));
}

} // namespace
} // namespace korva
