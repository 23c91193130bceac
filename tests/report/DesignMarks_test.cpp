/*
 * Checks what repDrawDesignMarks paints around an element: corner strokes, size tags, anchor
 * connectors and the selection box. The fixture's tests draw into a recording target and compare
 * the recorded lines and texts, reading single marks by index, so the order of drawing is part of
 * what they pin down. Grey mode, selection and scroll offset reach the drawing code through the
 * global gReportState, while the element's position and size are passed in. The last test draws
 * onto a real picture box instead, checks one pixel and saves the picture.
 */
#include "report/DesignMarks.h"

#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "report/AreaRender.h"
#include "report/Figures.h"
#include "report/RecordingTarget.h"
#include "report/ReportState.h"
#include "report/TextBlocks.h"
#include "report/TextDrawing.h"
#include "support/DatabaseFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::params;
using testing::DrawnLine;

// Keeps the recorded order, because the tests pick marks by index. Boxes and lines of another
// colour are dropped, so the grey corner strokes cannot shift the index of a red mark.
std::vector<DrawnLine> plainLines(const testing::RecordingTarget& target, int32_t color)
{
    std::vector<DrawnLine> found;
    for (const DrawnLine& line : target.lines)
        if (line.kind == ui::LineKind::Line && line.color == color)
            found.push_back(line);
    return found;
}

// The anchor has Id 1 and is 500 by 300, with its position left at the default; the element under
// test has Id 2 and sits at index 1. With elementTop 100 the element's bottom is 100 + 200 = 300,
// level with the anchor's; with 900 it is 1100. An anchorId that is neither 1 nor 2 names no
// element of the area.
ReportArea anchoredArea(int32_t elementTop, const QString& anchorKey = QStringLiteral("alignx"),
    const QString& anchorId = QStringLiteral("1"))
{
    ReportArea area;
    area.Id = 7;
    ReportElement anchor;
    anchor.Id = 1;
    anchor.Width = 500;
    anchor.Height = 300;
    ReportElement element;
    element.Id = 2;
    element.Left = 800;
    element.Top = elementTop;
    element.Width = 400;
    element.Height = 200;
    element.Kind = 1;
    ParSet(element.Props, anchorKey, anchorId);
    area.Elements = {anchor, element};
    area.ElementCount = 2;
    return area;
}

class DesignMarks : public ::testing::Test {
protected:
    // gReportState outlives a test, so what these tests change in it is put back here. A leftover
    // scroll offset or grey mode would alter the marks the next test expects.
    void TearDown() override
    {
        gReportState.repGreyMode = false;
        gReportState.repDesignSelection = {};
        gReportState.VIEW_DY = 0;
    }
    testing::RecordingTarget target;
    const int32_t markRed = ui::rgb(200, 0, 0);
};

TEST_F(DesignMarks, CornersAndTagsShowKindAndContentSizing)
{
    // The horizontal arm is no fixed share of the width: 600 gives 75, an eighth, while 90 gives
    // 30, a third. Both heights give a fifth: 300 / 5 = 60 and 30 / 5 = 6.
    const struct {
        int32_t width, height;
        double armX, armY;
    } cases[] = {{600, 300, 75, 60}, {90, 30, 30, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        target.lines.clear();
        target.printed.clear();
        ReportArea area;
        ReportElement element;
        element.Props = params({{"varx", "1"}, {"vary", "1"}});
        area.Elements = {element};
        area.ElementCount = 1;
        // The element in the area is given no size, so the marks have to follow the position and
        // size passed here.
        repDrawDesignMarks(target, area, 0, 1000, 1000, c.width, c.height);
        ASSERT_EQ(target.printed.size(), 2u);
        EXPECT_EQ(target.printed[0].text, QStringLiteral("*w*"));
        EXPECT_EQ(target.printed[0].x, 1000 + c.width);
        EXPECT_EQ(target.printed[1].text, QStringLiteral("*h*"));
        EXPECT_EQ(target.printed[1].y, 1000 + c.height);
        const std::vector<DrawnLine> corners = plainLines(target, ui::rgb(150, 150, 150));
        // Eight strokes are two for each corner. The first two belong to the top left one: a
        // horizontal arm ending at 1000 + armX, then a vertical arm ending at 1000 + armY.
        ASSERT_EQ(corners.size(), 8u);
        EXPECT_EQ(corners[0].x2, 1000 + c.armX);
        EXPECT_EQ(corners[1].y2, 1000 + c.armY);
    }
}

TEST_F(DesignMarks, AnchorConnectorsRunFromTheAnchorAsDrawn)
{
    // Same bottom: one horizontal connector at the element's middle height.
    ReportArea area = anchoredArea(100);
    // The element's middle height is 100 + 200 / 2 = 200, so the connector runs at 200 from the
    // anchor's right edge, 500, to the element's left edge, 800. The tick starts 20 above it, at
    // 180.
    repDrawDesignMarks(target, area, 1, 800, 100, 400, 200);
    std::vector<DrawnLine> marks = plainLines(target, markRed);
    ASSERT_EQ(marks.size(), 4u); // tick, connector, two arrow strokes
    EXPECT_EQ(marks[0].x1, 500);
    EXPECT_EQ(marks[0].y1, 180);
    EXPECT_EQ(marks[1].x1, 500);
    EXPECT_EQ(marks[1].y1, 200);
    EXPECT_EQ(marks[1].x2, 800);
    EXPECT_EQ(marks[2].x1, 800) << "the arrow head points at the element";

    // Scrolled down by 600: the marks stay on the anchor as drawn.
    target.lines.clear();
    gReportState.VIEW_DY = 600;
    // The position passed in is already scrolled, while the area keeps unscrolled coordinates. The
    // anchor is shown from -600 to -300 with its middle at -450, and the tick stays 30 below that
    // middle, just as 180 was 30 below 150.
    repDrawDesignMarks(target, area, 1, 800, 100 - 600, 400, 200);
    marks = plainLines(target, markRed);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].y1, -450 + 30);

    // Another bottom: the connector bends 150 twips left of the element.
    target.lines.clear();
    gReportState.VIEW_DY = 0;
    area = anchoredArea(900);
    // The bottoms are now 1100 and 300. The bend lies at 800 - 150 = 650 and the line meets the
    // anchor at its middle height, 300 / 2 = 150. Two connector lines instead of one make five
    // marks.
    repDrawDesignMarks(target, area, 1, 800, 900, 400, 200);
    marks = plainLines(target, markRed);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[1].x1, 650);
    EXPECT_EQ(marks[1].x2, 500);
    EXPECT_EQ(marks[1].y2, 150);
    EXPECT_EQ(marks[2].x2, 800);

    // Vertically anchored: the arrow head ends at the element's top.
    target.lines.clear();
    area = anchoredArea(900, QStringLiteral("aligny"));
    repDrawDesignMarks(target, area, 1, 800, 900, 400, 200);
    marks = plainLines(target, markRed);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0].y1, 300) << "the tick sits on the anchor's bottom";
    // The arrow's tip is the middle of the element's top edge: 800 + 400 / 2 = 1000.
    EXPECT_EQ(marks.back().x1, 1000);
    EXPECT_EQ(marks.back().y1, 900);
}

TEST_F(DesignMarks, AMissingAnchorGetsNoConnector)
{
    ReportArea area = anchoredArea(100, QStringLiteral("alignx"), QStringLiteral("42"));
    repDrawDesignMarks(target, area, 1, 800, 100, 400, 200);
    EXPECT_TRUE(plainLines(target, markRed).empty());
}

TEST_F(DesignMarks, GreyModeDropsCornersButKeepsTheSelection)
{
    // With neither alignx nor aligny set there is no anchor, so nothing but the selection can add
    // lines below.
    ReportArea area = anchoredArea(100, QStringLiteral("other"));
    gReportState.repGreyMode = true;
    repDrawDesignMarks(target, area, 1, 800, 100, 400, 200);
    EXPECT_TRUE(target.lines.empty()) << "not selected: no marks in grey mode";

    gReportState.repDesignSelection.areaId = 7;
    // The selection holds element ids, not indexes: 2 is the Id of the element at index 1.
    gReportState.repDesignSelection.elementIds = {2};
    repDrawDesignMarks(target, area, 1, 800, 100, 400, 200);
    ASSERT_EQ(target.lines.size(), 1u);
    EXPECT_EQ(target.lines[0].kind, ui::LineKind::Box);
    EXPECT_EQ(target.lines[0].color, ui::rgb(255, 0, 0));
    EXPECT_EQ(target.FillStyle(), 1);

    target.lines.clear();
    gReportState.repDesignSelection.areaId = 8;
    repDrawDesignMarks(target, area, 1, 800, 100, 400, 200);
    EXPECT_TRUE(target.lines.empty()) << "the same id in another area is not selected";
}

// Draws every figure and a text block onto a picture box, as the preview shows them, and keeps
// the picture to be looked at.
TEST(RenderSample, EveryFigureAndATextBlock)
{
    ui::Form form;
    form.resize(640, 360);
    auto* box = new ui::PictureBox(&form);
    box->setBorderStyle(0);
    box->setBackColor(ui::rgb(255, 255, 255));
    box->setAutoRedraw(true);
    box->Move(0, 0, 640 * 15, 360 * 15);
    form.Show();
    // There is no fixture here to restore the state, so the test starts from a reset and sets its
    // scale after it. At 15 twips a pixel the 640 by 360 box measures 9600 by 5400 twips.
    repResetRunState();
    gReportState.repTwipsPerPixelX = gReportState.repTwipsPerPixelY = 15;

    const QString frame = params({{"linew", "2"}, {"bordercol", "8388608"}});
    const struct {
        const char* props;
        int32_t left;
    } figures[] = {
        {"fig_i=0 bkcol=65535", 150},
        {"fig_i=1 bkcol=16744576", 1950},
        {"fig_i=3 fig_vertex=5 bkcol=8454016", 3750},
        {"fig_i=4 fig_vertex=5 fig_star=5 bkcol=255 fig_rot=180", 5550},
        {"fig_i=2 fig_line_pos=0 linew=3", 7350},
    };
    // Each figure starts from its own copy of the frame, so one figure's settings cannot reach the
    // next; the last one replaces linew 2 by 3. The props are split at blanks and then at the
    // equals sign, so a value may contain neither.
    for (const auto& f : figures) {
        QString props = frame;
        for (const QString& pair : QString::fromUtf8(f.props).split(QLatin1Char(' '))) {
            const QStringList kv = pair.split(QLatin1Char('='));
            ParSet(props, kv[0], kv[1]);
        }
        repDrawFigure(*box, f.left, 300, 1500, 1500, props);
    }
    const QString text = QStringLiteral("Quarterly stock report: every figure above, then this block, justified "
                                        "to the width of its box and broken at blanks.\r\nA second paragraph.");
    const RepExtent used = repDrawTextBlock(*box, params({{"linespace", "1.2"}, {"font", "0\r0\rLiberation Sans\r10"}}),
        150, 2400, 4800, 2400, text, RepAlign::Justify, ui::rgb(0, 0, 0), false);
    EXPECT_GT(used.height, 0);
    box->Line(150, 2400, 4950, 2400 + used.height, ui::rgb(200, 200, 200), ui::LineKind::Box);

    ReportArea area = anchoredArea(2400);
    area.Elements[1].Left = 6000;
    ParSet(area.Elements[1].Props, QStringLiteral("varx"), QStringLiteral("1"));
    area.Elements[0].Left = 5400;
    area.Elements[0].Top = 2400;
    area.Elements[0].Width = 300;
    repDrawDesignMarks(*box, area, 1, 6000, 2400, 2400, 900);

    const QImage picture = box->Image();
    // This is the centre of the first figure: 150 + 1500 / 2 = 900 twips is pixel 60, and 300 +
    // 1500 / 2 = 1050 twips is pixel 70. Its bkcol 65535 is yellow because the lowest byte holds
    // red.
    EXPECT_EQ(picture.pixel(60, 70), qRgb(255, 255, 0)) << "the ellipse is filled";
    // The folder must exist before saving, since QImage does not create it.
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    EXPECT_TRUE(picture.save(QStringLiteral(KORVA_SCREENSHOT_DIR "/render-sample.png")));
}

} // namespace
} // namespace korva
