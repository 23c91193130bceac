/*
 * Covers the designer's grid and the geometry work done on the canvas: rounding to grid steps,
 * drawing the dots, storing control positions, and moving, aligning and drawing a multi-selection.
 * Positions are in twips, 15 to a pixel, so the usual step of 120 is 8 pixels. The grid settings
 * come from gProgram, and the selection's box from gDesignerState. A change made to a form's
 * definition reaches the canvas when frSet builds the form again, and moved controls reach the
 * definition through edStoreCanvasGeometry. Dots are painted over the background, so
 * frPaintFormBack comes before edDrawGrid.
 */
#include "DesignerFixture.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerState.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormHost.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "store/Database.h"
#include "store/RecordData.h"

namespace korva::testing {
namespace {

class Grid : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Set for each test, because the grid settings are shared globals that several tests
        // change.
        gProgram.designGridOn = true;
        gProgram.designGridX = 120;
        gProgram.designGridY = 120;
    }

    // The kind doubles as the index into Item's elements, and it also finds the matching control
    // below.
    ElementDef& element(int16_t kind) { return formAt(0).Elements[size_t(kind)]; }
    void setBox(int16_t kind, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        ElementDef& el = element(kind);
        el.Left = left, el.Top = top, el.Width = width, el.Height = height;
    }
    ui::Control& control(int16_t kind) { return *ui::controlOf(frGetElementObj(designer, kind)); }

    // The members of a multi-selection and their bounding box, as selecting a group leaves them.
    void markGroup(std::initializer_list<int16_t> kinds, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // Clears the marks of an earlier group first, so that members left over from a previous
        // case are not moved or aligned along with the new ones.
        for (int16_t i = 0; i <= ElHtml; ++i)
            setMultiSelected(i, false);
        for (int16_t kind : kinds)
            setMultiSelected(kind, true);
        // The box is taken as given and not worked out from the members, so a test can choose one
        // that is larger than they are.
        gDesignerState.multiSelLeft = left;
        gDesignerState.multiSelTop = top;
        gDesignerState.multiSelRight = right;
        gDesignerState.multiSelBottom = bottom;
    }
};

TEST_F(Grid, RoundsToTheNearestStepHalvesUpward)
{
    // Different steps for the two axes show up a mix-up between them.
    gProgram.designGridY = 50;
    // Half a step is added and the result rounded down to a multiple. With a step of 120, 179
    // becomes 239 and goes to 120, -60 becomes 0 and stays there, and -61 goes to -120. With a
    // step of 50, 179 becomes 204 and goes to 200.
    const struct {
        const char* name;
        double in, x, y;
    } cases[] = {
        { "below half a step goes down", 59, 0, 50 },
        { "half a step goes up", 60, 120, 50 },
        { "just below the next half", 179, 120, 200 },
        { "negative half goes up to zero", -60, 0, -50 },
        { "negative beyond half goes down", -61, -120, -50 },
        { "a multiple stays", 240, 240, 250 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edGridSnappedX(c.in), c.x);
        EXPECT_EQ(edGridSnappedY(c.in), c.y);
        // The variant that rounds its argument in place must agree with the one that returns the
        // result.
        double x = c.in;
        edSnapToGridX(x);
        EXPECT_EQ(x, c.x);
    }
    gProgram.designGridOn = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edGridSnappedX(c.in), c.in) << "with the grid off nothing is rounded";
        EXPECT_EQ(edGridSnappedY(c.in), c.in);
    }
}

// A step of 0 or less (a hand-edited settings file) would divide by zero and make the dot loop
// endless: it counts as the standard step of 120 twips.
TEST_F(Grid, AStepBelowTheSmallestCountsAsTheStandardStep)
{
    // The 5 is positive but still too small to be used as a step.
    for (int32_t step : { 0, -40, 5 }) {
        SCOPED_TRACE(step);
        gProgram.designGridX = gProgram.designGridY = step;
        // The values tell the steps apart: a step of 120 takes 70 to 120 and 50 to 0, whereas a
        // step of 5 would leave both as they are.
        EXPECT_EQ(edGridSnappedX(70), 120);
        EXPECT_EQ(edGridSnappedY(50), 0);
        frPaintFormBack(designer->MainPic);
        edDrawGrid(); // returns
        // Pixel 8 is 120 twips, the first dot away from the edges at the standard step.
        EXPECT_EQ(ui::testing::pixel(designer->MainPic, 8, 8), QColor(Qt::black));
    }
}

TEST_F(Grid, DotsTheCanvasUpToItsFarEdgesAndTheToggleRepaints)
{
    formAt(0).Width = 6000;
    // Builds the form again so that the canvas takes on the new width; 6000 twips make 400 pixels.
    frSet(designer, 0, true);
    frPaintFormBack(designer->MainPic);
    edDrawGrid();
    ui::PictureBox* canvas = designer->MainPic;
    ASSERT_EQ(canvas->width(), 400);
    const QImage picture = canvas->Image();
    int columns = 0;
    for (int x = 0; x < picture.width(); ++x)
        columns += QColor(picture.pixel(x, 0)) == QColor(Qt::black) ? 1 : 0;
    // Dots at 0, 8 and so on up to 392 make 50, and the extra one at 399, the last pixel, makes
    // 51.
    EXPECT_EQ(columns, 51) << "every 8 pixels from 0, and one on the right edge";
    EXPECT_EQ(QColor(picture.pixel(399, 8)), QColor(Qt::black));
    // Four pixels across is halfway between two dots, so the background must show there.
    EXPECT_NE(QColor(picture.pixel(4, 8)), QColor(Qt::black));

    edToggleGrid();
    EXPECT_FALSE(gProgram.designGridOn);
    EXPECT_NE(QColor(canvas->Image().pixel(8, 8)), QColor(Qt::black)) << "turning the grid off repaints the background";
    edToggleGrid();
    EXPECT_EQ(QColor(canvas->Image().pixel(8, 8)), QColor(Qt::black));
}

TEST_F(Grid, DotsAreWhiteOnADarkCanvas)
{
    // The dots' colour follows the form's back colour, which takes effect when the form is built
    // again.
    formAt(0).BackColor = 0x202020;
    frSet(designer, 0, true);
    frPaintFormBack(designer->MainPic);
    edDrawGrid();
    EXPECT_EQ(QColor(designer->MainPic->Image().pixel(16, 16)), QColor(Qt::white));
}

// Switching to a sheet of its own colour, and back, keeps the grid dots.
TEST_F(Grid, SwitchingToAColouredSheetAndBackKeepsTheDots)
{
    // The number at the end of both keys is the sheet's index, so these colour the second sheet.
    // The colour is stored as decimal text.
    ParSet(formAt(0).Params, QStringLiteral("sheet_col_use1"), QStringLiteral("1"));
    ParSet(formAt(0).Params, QStringLiteral("sheet_col1"), QString::number(0xC0FFC0));
    frSet(designer, 0, true);
    // Part 1 repaints the canvas in the sheet's own colour and part 0 goes back to the form's.
    // Each repaint covers the old dots, so they have to be drawn again both times.
    for (const int32_t part : { 1, 0 }) {
        SCOPED_TRACE(part);
        frSetPart(designer, gDatabase.curRecord, part, false);
        const QImage picture = designer->MainPic->Image();
        EXPECT_EQ(QColor(picture.pixel(8, 8)), QColor(Qt::black));
        EXPECT_NE(QColor(picture.pixel(4, 4)), QColor(Qt::black));
    }
}

TEST_F(Grid, StoresTheShownSheetAndTheEverySheetElementsOnly)
{
    // SheetId 1 is sheet A, whereas the part number 1 set below counts from 0 and means sheet B.
    // The text is therefore on a sheet that is not shown.
    element(ElText).SheetId = 1;
    frSet(designer, 0, true);
    formWindowState(designer).FormFormPart = 1; // sheet B
    // A copy and not a reference, so that it still holds the old place after the store.
    const ElementDef onSheetA = element(ElText);
    // Moves just the control. The definition changes, if at all, in edStoreCanvasGeometry, which
    // has to pass over this one.
    control(ElText).Move(3000, 3000);
    control(ElCombo).Move(4500, 3600); // on sheet B
    control(ElLabel).Move(750, 900, 2250, 450); // on every sheet

    edStoreCanvasGeometry();

    EXPECT_EQ(element(ElText).Left, onSheetA.Left) << "an element of another sheet keeps its place";
    EXPECT_EQ(element(ElCombo).Left, 4500);
    EXPECT_EQ(element(ElCombo).Top, 3600);
    const ElementDef& label = element(ElLabel);
    EXPECT_EQ(QRect(label.Left, label.Top, label.Width, label.Height), QRect(750, 900, 2250, 450));
    // The form's own size is taken from the canvas in the same call.
    EXPECT_EQ(formAt(0).Width, int32_t(designer->MainPic->Width()));
    EXPECT_EQ(formAt(0).Height, int32_t(designer->MainPic->Height()));
}

TEST_F(Grid, AGroupMoveTakesTheShapesFigureAlong)
{
    markGroup({ ElShape, ElText }, 1800, 300, 4800, 2700);
    // The starting places are read from the controls, since those are what the move shifts before
    // the result is stored.
    const double shapeLeft = control(ElShape).Left();
    const double shapeTop = control(ElShape).Top();
    const double textLeft = control(ElText).Left();

    edMoveSelectionBy(120, 240);

    EXPECT_EQ(element(ElShape).Left, shapeLeft + 120);
    EXPECT_EQ(element(ElShape).Top, shapeTop + 240);
    EXPECT_EQ(element(ElText).Left, textLeft + 120) << "the controls' new places are stored";
    // The shape is drawn by a separate figure beside its control. Unless both move together, the
    // picture stays behind at the old place.
    const ui::Shape* figure = designer->Host->SomeGrR(0);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->geometry(), designer->Host->SomeGr(0)->geometry());
    EXPECT_EQ(element(ElLabel).Left, 1800) << "a non-member stays";
    // The selection's box moves by the same 120 and 240, so its left edge goes from 1800 to 1920
    // and its bottom from 2700 to 2940.
    EXPECT_EQ(QRect(QPoint(gDesignerState.multiSelLeft, gDesignerState.multiSelTop),
                  QPoint(gDesignerState.multiSelRight, gDesignerState.multiSelBottom)),
        QRect(QPoint(1920, 540), QPoint(4920, 2940)));
}

TEST_F(Grid, AlignsTheMembersAgainstTheUnchangedBox)
{
    struct Expected {
        int32_t labelLeft, labelTop, labelWidth, labelHeight, textLeft, textTop, textWidth, textHeight;
    };
    // The box runs from 1000 to 2000 across and from 300 to 2000 down. For ax2 the label's left is
    // 2000 - 300 = 1700, and for axc it is 1000 + (1000 - 300) / 2 = 1350. For ay2 its top is 2000
    // - 300 - 30 = 1670, the 30 twips being two pixels. The rules ax3 and ay3 stretch both members
    // to the box's full width or height.
    const struct {
        const char* tag;
        Expected after;
    } cases[] = {
        { "ax1", { 1000, 300, 300, 300, 1000, 900, 500, 300 } },
        { "ax2", { 1700, 300, 300, 300, 1500, 900, 500, 300 } },
        { "ax3", { 1000, 300, 1000, 300, 1000, 900, 1000, 300 } },
        { "axc", { 1350, 300, 300, 300, 1250, 900, 500, 300 } },
        { "ay1", { 1200, 300, 300, 300, 1400, 300, 500, 300 } },
        { "ay2", { 1200, 1670, 300, 300, 1400, 1670, 500, 300 } }, // two pixels above the bottom
        { "ay3", { 1200, 300, 300, 1700, 1400, 300, 500, 1700 } },
        { "ayc", { 1200, 1000, 300, 300, 1400, 1000, 500, 300 } },
    };
    setBox(ElLabel, 1200, 300, 300, 300);
    markGroup({ ElLabel }, 1000, 300, 2000, 2000);
    edAlignSelection(QStringLiteral("ax9"));
    EXPECT_EQ(element(ElLabel).Left, 1200) << "an unknown rule changes nothing";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Every case starts from the same places, because the one before has moved or resized the
        // members.
        setBox(ElLabel, 1200, 300, 300, 300);
        setBox(ElText, 1400, 900, 500, 300);
        markGroup({ ElLabel, ElText }, 1000, 300, 2000, 2000);

        edAlignSelection(QString::fromLatin1(c.tag));

        const ElementDef& label = element(ElLabel);
        const ElementDef& text = element(ElText);
        EXPECT_EQ(QRect(label.Left, label.Top, label.Width, label.Height),
            QRect(c.after.labelLeft, c.after.labelTop, c.after.labelWidth, c.after.labelHeight));
        EXPECT_EQ(QRect(text.Left, text.Top, text.Width, text.Height),
            QRect(c.after.textLeft, c.after.textTop, c.after.textWidth, c.after.textHeight));
        EXPECT_EQ(QRect(QPoint(gDesignerState.multiSelLeft, gDesignerState.multiSelTop),
                      QPoint(gDesignerState.multiSelRight, gDesignerState.multiSelBottom)),
            QRect(QPoint(1000, 300), QPoint(2000, 2000)))
            << "the box is not recomputed";
        // Controls sit on whole pixels, so they may differ from the stored twips by up to one
        // pixel, which is 15.
        EXPECT_NEAR(control(ElText).Left(), text.Left, 15) << "the controls are placed (on whole pixels)";
        EXPECT_NEAR(control(ElText).Height(), text.Height, 15);
    }
}

TEST_F(Grid, TheFrameShowsEachMemberAsABoxOnTheCanvasPicture)
{
    element(ElLabel).Transparent = -1;
    element(ElLabel).Border = 0;
    element(ElText).Border = 2;
    element(ElText).BackColor = 0x00FFFF;
    // An alignment of 0 is set so that a change made to the button for the sake of drawing, and
    // not taken back, would be noticed.
    element(ElButton).TextAlign = 0;
    frSet(designer, 0, true);
    markGroup({ ElLabel, ElText, ElButton }, 1800, 300, 6400, 1800);
    ui::PictureBox* frame = designer->msSelPic;
    // The frame covers exactly the selection's box: 6400 - 1800 = 4600 wide and 1800 - 300 = 1500
    // high. Members are therefore drawn at their place less the box's corner.
    frame->Move(1800, 300, 4600, 1500);
    frame->show();

    edDrawMultiSelection();

    const QImage shown = frame->Image();
    // The label (1800, 300, 1400 x 300) is at frame pixels (0, 0) to (93, 20); the frame's own
    // outline covers the top row.
    EXPECT_EQ(QColor(shown.pixel(40, 20)), QColor(0, 0, 255)) << "a label without a border is outlined in blue";
    EXPECT_EQ(QColor(shown.pixel(90, 15)), QColor(0xF0, 0xF0, 0xF0)) << "a transparent label shows the canvas";
    // The text (3400, 300, 1400 x 300) is at frame pixels (107, 0) to (200, 20): a black
    // outline, a white one a pixel inside it, grey along the inner top and left edges.
    EXPECT_EQ(QColor(shown.pixel(150, 20)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(150, 1)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(shown.pixel(199, 10)), QColor(Qt::white));
    // The back colour 0x00FFFF has its red in the low byte, so it comes out as yellow.
    EXPECT_EQ(QColor(shown.pixel(195, 15)), QColor(255, 255, 0)) << "filled with its back colour";
    EXPECT_EQ(QColor(shown.pixel(0, 60)), QColor(0, 0, 255)) << "the frame's own outline";
    // The right and bottom outlines must lie on the last pixel inside the picture; one further out
    // they would not be seen.
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 1, 60)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shown.pixel(150, shown.height() - 1)), QColor(0, 0, 255));
    EXPECT_EQ(element(ElButton).TextAlign, 0) << "drawing the frame leaves the button's alignment as it is";
}

} // namespace
} // namespace korva::testing
