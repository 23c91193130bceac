// The designer's canvas: growing to what was drawn, the page-width limit, the inner scroll bar,
// the border grips, the group lines, the rulers, the handles and the background click.
#include "reportdesigner/DesignCanvasFixture.h"

#include "base/MeasureUnits.h"
#include "base/Program.h"
#include "common/SafeVal.h"
#include "platform/ui/Color.h"
#include "report/ReportState.h"

#include <QColor>

using namespace korva;
using korva::testing::DesignCanvasFixture;

namespace {

using AreaCanvas = DesignCanvasFixture;

// Whether the property setter of the panel is present in this build: some rules write through it.
bool propertySetterWrites(AreaForm& form)
{
    const int16_t selected = form.SelIndex;
    form.SelIndex = 0;
    form.SetElProp(QStringLiteral("setter_probe"), QStringLiteral("1"), true);
    QString& props = form.CurArea.Elements[0].Props;
    const bool writes = ParGet(props, QStringLiteral("setter_probe")) == QLatin1String("1");
    ParSet(props, QStringLiteral("setter_probe"), QString());
    form.SelIndex = selected;
    return writes;
}

} // namespace

TEST_F(AreaCanvas, RedrawGrowsTheStyleAndTheAreaToWhatWasDrawn)
{
    addElement(4, RepFieldValue, 11000, 3000, 1000, 500);
    form->DrawArea();
    EXPECT_EQ(option("width"), QStringLiteral("12000"));
    EXPECT_EQ(form->CurArea.Height, 3500);

    form->OtherAreasWidth = 15000;
    form->DrawArea();
    EXPECT_EQ(option("width"), QStringLiteral("15000"));
    EXPECT_NEAR(form->ViewPic->Width(), 15000, gProgram.twipsPerPixelX);
}

TEST_F(AreaCanvas, PageWidthStopsAtThirtyThousandAndPullsElementsIn)
{
    setOption("width", QStringLiteral("30001"));
    addElement(4, RepFieldValue, 29500, 100, 1000, 300);
    form->DrawArea();
    EXPECT_EQ(option("width"), QStringLiteral("30000"));
    EXPECT_EQ(el(3).Left, 29000);

    // Wider than the limit itself: the redraw must still come to an end.
    addElement(5, RepFieldValue, 0, 100, 31000, 300);
    form->DrawArea();
    EXPECT_EQ(option("width"), QStringLiteral("30000"));
}

TEST_F(AreaCanvas, TallAreasPageThroughTheInnerScrollBar)
{
    const struct {
        int32_t height;
        bool shown;
        int max;
    } cases[] = { { 12000, false, 1 }, { 12001, true, 1 }, { 12499, true, 1 }, { 12500, true, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        form->CurArea.Height = c.height;
        form->LayoutCanvas();
        EXPECT_EQ(form->ViewPicScroll->Visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(form->ViewPicScroll->Max(), c.max);
        }
    }
    form->CurArea.Height = 12001;
    form->LayoutCanvas();
    EXPECT_FALSE(form->YBorderLab->Visible());
    form->ViewPicScroll->setValue(1);
    EXPECT_EQ(gReportState.VIEW_DY, 500);
    EXPECT_TRUE(form->YBorderLab->Visible());
    EXPECT_NEAR(form->ViewPic->Height(), 12000, gProgram.twipsPerPixelY);

    // An element below the end grows the area, and the view jumps to the new end.
    addElement(4, RepFieldValue, 100, 14000, 500, 500);
    form->DrawArea();
    EXPECT_EQ(form->CurArea.Height, 14500);
    EXPECT_EQ(form->ViewPicScroll->Value(), form->ViewPicScroll->Max());
    EXPECT_EQ(gReportState.VIEW_DY, 500.0 * form->ViewPicScroll->Max());
}

TEST_F(AreaCanvas, BottomGripDraggedFarUpLeavesThreeHundredThenGrowsBackToTheElements)
{
    dragBy(form->YBorderLab, 0, -400);
    EXPECT_EQ(form->CurArea.Height, 1900); // C ends at 1,900

    form->CurArea.Elements.clear();
    form->CurArea.ElementCount = 0;
    form->DrawArea();
    dragBy(form->YBorderLab, 0, -400);
    EXPECT_EQ(form->CurArea.Height, 300);
    dragBy(form->YBorderLab, 0, 20);
    EXPECT_EQ(form->CurArea.Height, 600);
}

TEST_F(AreaCanvas, RightGripSetsThePageWidthButNeverBelowWhatIsDrawn)
{
    dragBy(form->XBorderLab, 40, 0);
    EXPECT_NEAR(mathSafeVal(option("width"), false), 6600, gProgram.twipsPerPixelX);
    // Far left, past the canvas's own edge: the width does not go negative, and the redraw
    // grows it back to B's right edge.
    dragBy(form->XBorderLab, -800, 0);
    EXPECT_EQ(option("width"), QStringLiteral("4500"));
}

TEST_F(AreaCanvas, GroupLinesShowInTheirColoursAndKeepTheirGapAndFloor)
{
    setOption("group_by", QStringLiteral("1"));
    setOption("group_line0", QStringLiteral("500"));
    setOption("group_line1", QStringLiteral("1500"));
    form->LayoutCanvas();
    ui::PictureBox* line0 = (*form->GroupPic)(0);
    ui::PictureBox* line1 = (*form->GroupPic)(1);
    ASSERT_TRUE(line0->Visible());
    for (const ui::PictureBox* line : { line0, line1 })
        EXPECT_NEAR(line->Height(), 70, gProgram.twipsPerPixelY);
    EXPECT_EQ(line0->BackColor(), ui::rgb(128, 128, 255));
    EXPECT_EQ(line1->BackColor(), ui::rgb(0, 192, 0));

    dragBy(line0, 0, 200); // below line 1: stops 80 above it
    EXPECT_EQ(option("group_line0"), QStringLiteral("1420"));
    // Above line 0: stops 80 below it (lines sit on whole pixels, as every control does).
    dragBy(line1, 0, -200);
    EXPECT_NEAR(mathSafeVal(option("group_line1"), false), 1500, gProgram.twipsPerPixelY);

    // With line 1 at 105 the gap beats the floor of 80.
    setOption("group_line0", QStringLiteral("45"));
    setOption("group_line1", QStringLiteral("105"));
    form->LayoutCanvas();
    dragBy(line0, 0, 10);
    EXPECT_EQ(option("group_line0"), QStringLiteral("25"));

    form->CurSlot = 1; // only the record area groups
    form->LayoutCanvas();
    EXPECT_FALSE(line0->Visible());
    form->CurSlot = 0;
    setOption("group_by", QString());
    form->LayoutCanvas();
    EXPECT_FALSE(line0->Visible());
    EXPECT_FALSE(line1->Visible());
}

TEST_F(AreaCanvas, ColumnShadowsSplitTheRecordAreaOnly)
{
    // Three columns of a 6,000-twip page: shadow lines at 2,000 and 4,000.
    const auto shadowAt = [&](double x) {
        const QImage canvas = ui::testing::grab(form->ViewPic);
        const int column = int(x / gProgram.twipsPerPixelX);
        for (int c = column - 1; c <= column + 1; ++c)
            if (QColor(canvas.pixel(c, int(2800 / gProgram.twipsPerPixelY))) == QColor(150, 150, 150))
                return true;
        return false;
    };
    const struct {
        const char* columns;
        int16_t slot;
        bool shadows;
    } cases[] = { { "", 0, false }, { "0", 0, false }, { "2", 0, true }, { "2", 1, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "col_n '" << c.columns << "' slot " << c.slot);
        setOption("col_n", QLatin1String(c.columns));
        form->CurSlot = c.slot;
        form->DrawArea();
        EXPECT_EQ(shadowAt(2000), c.shadows);
        EXPECT_EQ(shadowAt(4000), c.shadows);
    }
}

TEST_F(AreaCanvas, VerticalRulerTicksFollowTheViewOffset)
{
    // Centimetres and a view offset of 1,000: the first tick below the canvas top marks area y
    // 1,134, canvas y 134, which is ruler y 384.
    gProgram.measureUnit = 0;
    form->CurArea.Height = 13000;
    form->LayoutCanvas();
    form->ViewPicScroll->setValue(2);
    ASSERT_EQ(gReportState.VIEW_DY, 1000);
    const QImage ruler = ui::testing::grab(form->GridYPic);
    int firstTick = -1;
    for (int y = 0; y < ruler.height() && firstTick < 0; ++y)
        if (QColor(ruler.pixel(12, y)) == QColor(200, 200, 200))
            firstTick = y;
    EXPECT_NEAR(firstTick, 384 / gProgram.twipsPerPixelY, 1);
}

TEST_F(AreaCanvas, HandlesSitAroundTheSelectionAndTheBackgroundDropsIt)
{
    form->SelIndex = 1; // B: 3500, 500, 1000 x 300
    form->PlaceHandles();
    ASSERT_TRUE(handlesShown());
    const double x0 = form->ViewPic->Left() + 3500;
    const double y0 = form->ViewPic->Top() + 500;
    const double s = 7 * gProgram.twipsPerPixelX;
    EXPECT_NEAR((*form->SelPic)(3)->Left(), x0 + 1000, gProgram.twipsPerPixelX);
    EXPECT_NEAR((*form->SelPic)(3)->Top(), y0 + 300, gProgram.twipsPerPixelY);
    EXPECT_NEAR((*form->SelPic)(7)->Left(), x0 - s, gProgram.twipsPerPixelX);
    EXPECT_NEAR((*form->SelPic)(0)->Top(), y0 - s, gProgram.twipsPerPixelY);
    EXPECT_NEAR(
        form->GridXLine2->Left(), 3500 + 1000 + 250 - gProgram.twipsPerPixelX, gProgram.twipsPerPixelX);

    const QPoint empty(700, 500); // right of and below the canvas
    ui::testing::click(form->BackPic, empty);
    EXPECT_EQ(form->SelIndex, -1);
    EXPECT_FALSE((*form->SelPic)(0)->Visible());
}

TEST_F(AreaCanvas, BorderPartSwitchAlternatesItsEdge)
{
    if (!propertySetterWrites(*form))
        GTEST_SKIP() << "the property panel's setter is not in this build";
    form->SelIndex = 0;
    form->BorderPartPic_MouseUp(1);
    EXPECT_EQ(ParGet(el(0).Props, QStringLiteral("border_skip_part1")), QStringLiteral("1"));
    form->BorderPartPic_MouseUp(1);
    EXPECT_EQ(ParGet(el(0).Props, QStringLiteral("border_skip_part1")), QStringLiteral("0"));
}
