/*
 * Tests the drawing of figures, arrow heads and fitted pictures in two ways. Most figure tests
 * paint on a small in-memory page through a PageCanvas and then compare single pixels, while the
 * line and arrow tests draw on a RecordingTarget and read back the coordinates it noted. Both
 * fixtures reset the global run state and set 15 twips per pixel before each test, because page
 * coordinates are given in twips and results are read in pixels. Only the picture tests need the
 * database, since their image has to be stored first.
 */
#include "report/Figures.h"

#include "common/ParamString.h"
#include "platform/ui/Color.h"
#include "platform/ui/PageCanvas.h"
#include "report/RecordingTarget.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/FileElements.h"
#include "store/TypedValues.h"
#include "support/DatabaseFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace korva {
namespace {

using testing::params;

constexpr QRgb figureWhite = qRgb(255, 255, 255);
// The properties hold colours with red in the lowest byte, while QRgb has red above green and
// blue. So "255" in a property is expected as this red, and "16711680" (255 x 65536) as
// figureBlue.
constexpr QRgb figureRed = qRgb(255, 0, 0);
constexpr QRgb figureBlue = qRgb(0, 0, 255);
constexpr QRgb figureBlack = qRgb(0, 0, 0);

// A 96-dpi page: 15 twips to the pixel.
QImage figurePage(QRgb background = figureWhite)
{
    // 240 pixels are 3,600 twips, so a figure in the 3,000-twip box at 150 leaves a margin of page
    // on every side.
    QImage image(240, 240, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(background);
    return image;
}

class Figures : public ::testing::Test {
protected:
    void SetUp() override
    {
        repResetRunState();
        gReportState.repTwipsPerPixelX = gReportState.repTwipsPerPixelY = 15;
    }
    void TearDown() override
    {
        // One test switches grey mode on. It is put back here, which also happens when that test
        // fails.
        gReportState.repGreyMode = false;
        repResetRunState();
    }
    // The figure in the box of pixels (10, 10) to (210, 210).
    static QImage drawn(const QString& props, QRgb background = figureWhite)
    {
        QImage image = figurePage(background);
        {
            // The canvas ends with this block, so painting is over before the image is returned
            // and read.
            ui::PageCanvas canvas(image);
            repDrawFigure(canvas, 150, 150, 3000, 3000, props);
        }
        return image;
    }
};

TEST_F(Figures, EachKindFillsAndFramesItsRegion)
{
    // On a page the outline is "linew" times the page's twips per pixel: 1 gives 15 pixels here.
    const struct {
        const char* name;
        QString props;
        // Positions are page pixels, not offsets in the box, whose centre is (110, 110). The
        // ellipse has a radius of 100 pixels: (110, 12) is 98 from the centre and filled, (14, 14)
        // is about 136 away and stays white. The framed rectangle shows that its 15-pixel outline
        // lies inside the box: 12 is blue, 30 is fill again, and 5 is untouched.
        std::vector<std::tuple<int, int, QRgb>> pixels;
    } cases[] = {
        {"ellipse, filled", params({{"fig_i", "0"}, {"bkcol", "255"}}),
            {{110, 110, figureRed}, {14, 14, figureWhite}, {110, 12, figureRed}}},
        {"rectangle, filled and framed", params({{"fig_i", "1"}, {"bkcol", "255"}, {"linew", "1"}, {"bordercol", "16711680"}}),
            {{110, 110, figureRed}, {12, 110, figureBlue}, {13, 13, figureBlue}, {5, 110, figureWhite}, {30, 110, figureRed}}},
        {"polygon of four: a diamond", params({{"fig_i", "3"}, {"fig_vertex", "4"}, {"bkcol", "255"}}),
            {{110, 110, figureRed}, {110, 200, figureRed}, {20, 20, figureWhite}, {200, 200, figureWhite}}},
        {"star of five", params({{"fig_i", "4"}, {"fig_vertex", "5"}, {"fig_star", "5"}, {"bkcol", "255"}}),
            {{110, 110, figureRed}, {110, 190, figureWhite}, {110, 15, figureRed}}},
        {"falling diagonal", params({{"fig_i", "2"}, {"fig_line_pos", "0"}, {"bordercol", "0"}}),
            {{110, 110, figureBlack}, {60, 60, figureBlack}, {150, 60, figureWhite}}},
        {"top edge", params({{"fig_i", "2"}, {"fig_line_pos", "2"}, {"bordercol", "0"}}),
            {{110, 10, figureBlack}, {110, 110, figureWhite}}},
        {"no fill for black, no outline for 0", params({{"fig_i", "1"}, {"bkcol", "0"}}),
            {{110, 110, figureWhite}, {10, 10, figureWhite}}},
        {"an unknown kind draws nothing", params({{"fig_i", "7"}, {"bkcol", "255"}, {"linew", "1"}}),
            {{110, 110, figureWhite}}},
        {"a line position beyond 3 draws nothing", params({{"fig_i", "2"}, {"fig_line_pos", "4"}}),
            {{110, 110, figureWhite}, {10, 10, figureWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = drawn(c.props);
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(image.pixel(x, y), colour) << "at " << x << ", " << y;
    }
}

TEST_F(Figures, GreyModeGreysFillsButKeepsWhite)
{
    gReportState.repGreyMode = true;
    EXPECT_EQ(drawn(params({{"fig_i", "1"}, {"bkcol", "255"}})).pixel(110, 110), qRgb(230, 230, 230));
    // The page is black here, so that a white fill can be told from no fill at all.
    EXPECT_EQ(drawn(params({{"fig_i", "1"}, {"bkcol", "16777215"}}), figureBlack).pixel(110, 110), figureWhite);
}

TEST_F(Figures, VerticesGoRoundFromTheBottomAndStayInTheTable)
{
    // Star depth and rotation default to "0", so a call with two arguments gives the plain,
    // unturned polygon in a box of 100 with its centre at (50, 50).
    const auto vertices = [](const char* kind, const char* count, const char* star = "0", const char* rotation = "0") {
        return repFigureVertices(params({{"fig_i", kind}, {"fig_vertex", count}, {"fig_star", star}, {"fig_rot", rotation}}),
            0, 0, 100, 100);
    };
    const std::vector<QPointF> five = vertices("3", "5");
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five[0], QPointF(50, 100));
    // Vertex 1 is 72 degrees on from the bottom: x = 50 + 50 sin 72 = 97.6 and y = 50 + 50 cos 72
    // = 65.5, expected as 98 and 65.
    EXPECT_EQ(five[1], QPointF(98, 65));
    EXPECT_EQ(vertices("3", "5", "0", "90")[0], QPointF(100, 50)) << "a quarter turn moves vertex 0 to the right";

    const std::vector<QPointF> star = vertices("4", "5", "5");
    // Each point of a star takes two vertices, an inner one first and then an outer one. That is
    // why index 0 lies at radius 25 and index 1 at radius 50.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_EQ(star[0], QPointF(50, 75)) << "inner vertices at half the radius";
    EXPECT_NEAR(std::hypot(star[1].x() - 50, star[1].y() - 50), 50, 1);

    EXPECT_EQ(vertices("3", "50").size(), size_t(figureVertexLimit)) << "more vertices than the table holds";
    EXPECT_EQ(vertices("4", "40").size(), 32u) << "a star keeps whole points";
    EXPECT_TRUE(vertices("3", "-4").empty());
    EXPECT_EQ(vertices("3", "2").size(), 2u);
    // Pixel (110, 210) is where vertex 0 would lie, at the bottom of the box, so even a lone
    // outline would show there.
    EXPECT_EQ(drawn(params({{"fig_i", "3"}, {"fig_vertex", "2"}, {"bkcol", "255"}, {"linew", "1"}})).pixel(110, 210),
        figureWhite) << "two vertices make no region";
}

TEST_F(Figures, LineFiguresSetTheDrawWidthBackToOne)
{
    testing::RecordingTarget target;
    // A width other than 1 is set first; otherwise the reset could not be seen. The first figure
    // has a line position that draws nothing, and the width must still come back to 1.
    target.setDrawWidth(3);
    repDrawFigure(target, 0, 0, 1000, 500, params({{"fig_i", "2"}, {"fig_line_pos", "4"}}));
    EXPECT_TRUE(target.lines.empty());
    EXPECT_EQ(target.DrawWidth(), 1);
    repDrawFigure(target, 0, 0, 1000, 500, params({{"fig_i", "2"}, {"fig_line_pos", "1"}, {"bordercol", "255"}}));
    ASSERT_EQ(target.lines.size(), 1u);
    EXPECT_EQ(target.lines[0].x1, 1000);
    EXPECT_EQ(target.lines[0].y2, 500);
    EXPECT_EQ(target.lines[0].color, 255);
}

TEST_F(Figures, ArrowHeadsAreTwoStrokesAroundTheAngle)
{
    testing::RecordingTarget target;
    // The tip is at (1000, 1000), the strokes are 140 long and the angle is 180 degrees. Each
    // stroke turns 25 degrees off that angle, so both end at x = 873.1, one at y = 1059.2 and the
    // other at y = 940.8.
    repDrawArrowHead(target, 1000, 1000, 140, 180, 255);
    ASSERT_EQ(target.lines.size(), 2u);
    for (const auto& line : target.lines) {
        EXPECT_EQ(line.x1, 1000);
        EXPECT_NEAR(line.x2, 1000 - 140 * std::cos(25 * 3.1415 / 180), 0.05);
        EXPECT_NEAR(std::abs(line.y2 - 1000), 140 * std::sin(25 * 3.1415 / 180), 0.05);
        EXPECT_EQ(line.color, 255);
    }
    EXPECT_GT(target.lines[0].y2, 1000);
    EXPECT_LT(target.lines[1].y2, 1000);
}

class FittedPictures : public testing::DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        repResetRunState();
        gReportState.repTwipsPerPixelX = gReportState.repTwipsPerPixelY = 15;
    }
    void TearDown() override
    {
        repResetRunState();
        DatabaseFixture::TearDown();
    }
};

TEST_F(FittedPictures, PicturesKeepTheirProportionsCentredInTheBox)
{
    // 200 by 100 pixels: 3,000 by 1,500 twips.
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(figureBlue);
    const QString file = testing::tempPath(QStringLiteral("wide.png"));
    ASSERT_TRUE(source.save(file));
    int32_t id = 0;
    // The call is given the id as 0, and the value built below needs the id together with the file
    // name.
    ASSERT_TRUE(neFileElementOp(1, file, id, false));
    const QString value = neMakeFileValue(file, id);

    QImage page = figurePage();
    {
        ui::PageCanvas canvas(page);
        repDrawPictureFit(canvas, 0, 0, 1500, 1500, value);
        // Drawn over the same box on purpose: if a value without a stored file painted anything,
        // the pixels checked below would change.
        repDrawPictureFit(canvas, 0, 0, 1500, 1500, QStringLiteral("not a stored file"));
    }
    // Fitted to 1,500 by 750 twips, 375 twips (plus half a pixel) below the box's top.
    EXPECT_EQ(page.pixel(50, 20), figureWhite);
    // The picture covers the rows from about 25 to 75 (375 and 1,125 twips at 15 a pixel), so 30
    // and 74 are inside it and 20 and 80 are outside.
    EXPECT_EQ(page.pixel(50, 30), figureBlue);
    EXPECT_EQ(page.pixel(98, 74), figureBlue);
    EXPECT_EQ(page.pixel(50, 80), figureWhite);
}

} // namespace
} // namespace korva
