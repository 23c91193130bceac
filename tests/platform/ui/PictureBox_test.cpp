// Picture boxes: drawing in twips and other scales, pixel reads, persistence with AutoRedraw.
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// Draws on picture boxes through their current scale and checks the outcome in two ways: Point
// reads in the box's scale, while drv::pixel reads what the window shows in device pixels. The
// tests rely on 15 twips to a pixel, so 150 twips is pixel 10. Several of them hide, show, resize
// or clear the box between drawing and reading, to tell the persistent picture of AutoRedraw from
// drawing that exists on the screen only. The last test takes such a picture through a file and
// back into the box.
constexpr int32_t white = rgb(255, 255, 255);
constexpr int32_t red = rgb(255, 0, 0);
constexpr int32_t green = rgb(0, 255, 0);
constexpr int32_t blue = rgb(0, 0, 255);

// A shown form with a white, borderless box of 3000 by 1500 twips, that is 200 by 100 pixels.
// Without a border, the drawing area is the full size given to Move, which the edge checks below
// count on.
struct Canvas {
    Form form;
    PictureBox* pic;
    Canvas()
    {
        form.setObjectName(QStringLiteral("CanvasForm"));
        form.resize(300, 200);
        pic = new PictureBox(&form);
        pic->setObjectName(QStringLiteral("Pic"));
        pic->setBorderStyle(0);
        pic->setBackColor(white);
        pic->setAutoRedraw(true);
        pic->Move(0, 0, 200 * 15, 100 * 15);
        form.Show();
    }
};

TEST(PictureBox, DrawsInTwipsAndReadsPixelsBack)
{
    Canvas c;
    PictureBox& pic = *c.pic;
    pic.Line(0, 150, 1500, 150, red); // pixels (0,10)..(100,10)
    pic.Line(300, 300, 600, 600, blue, LineKind::FilledBox); // pixels (20,20)..(40,40)
    // Fill style 0 is a solid fill. It applies to the Box drawn two lines on, whose outline keeps
    // the colour passed to Line.
    pic.setFillStyle(0);
    pic.setFillColor(green);
    pic.Line(900, 300, 1200, 600, red, LineKind::Box); // outline red, inside green
    pic.PSet(150 * 15, 50 * 15, blue);
    // Far edges belong to a filled box: 600 twips is pixel 40 and still blue, 615 is pixel 41 and
    // white. Outside the drawing area Point gives -1, as at x = -15 or at y = 1500, one row below
    // the last row, 99.
    const struct {
        const char* what;
        double x, y;
        int32_t color;
    } cases[] = {
        { "line start", 0, 150, red },
        { "line middle", 750, 150, red },
        { "beside the line", 750, 165, white },
        { "filled box corner", 300, 300, blue },
        { "filled box far corner", 600, 600, blue },
        { "outside filled box", 615, 615, white },
        { "box outline", 900, 450, red },
        { "box inside", 1050, 450, green },
        { "pset", 150 * 15, 50 * 15, blue },
        { "left of the box", -15, 0, -1 },
        { "below the box", 0, 100 * 15, -1 },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(pic.Point(k.x, k.y), k.color);
    }
    // What the window shows agrees with Point.
    EXPECT_EQ(drv::pixel(&pic, 30, 30), QColor(0, 0, 255));
    // The current position stays at the last point drawn, the PSet at x = 2250; the reads in
    // between do not move it.
    EXPECT_DOUBLE_EQ(pic.CurrentX(), 150 * 15);
}

TEST(PictureBox, AutoRedrawDrawingSurvivesHideShowAndResize)
{
    Canvas c;
    PictureBox& pic = *c.pic;
    pic.Line(0, 0, 300, 300, red, LineKind::FilledBox);
    c.form.Hide();
    c.form.Show();
    // Shrinks the box to 50 by 50 pixels, then grows it past its first size to 250 by 150. The red
    // box spans pixels 0 to 20 and fits in both, while pixel (240, 140) lies in an area that did
    // not exist before.
    pic.Move(0, 0, 50 * 15, 50 * 15);
    pic.Move(0, 0, 250 * 15, 150 * 15);
    drv::runEvents();
    EXPECT_EQ(pic.Point(150, 150), red);
    EXPECT_EQ(pic.Point(240 * 15, 140 * 15), white) << "the grown part takes the back colour";
    EXPECT_EQ(drv::pixel(&pic, 10, 10), QColor(255, 0, 0));
}

TEST(PictureBox, DrawingWithoutAutoRedrawIsLostAtTheNextShowAndPaintAsksForIt)
{
    Canvas c;
    PictureBox& pic = *c.pic;
    pic.Line(0, 0, 150, 150, blue, LineKind::FilledBox); // persistent
    // From here on the same Line call reaches only the screen, while the blue box drawn before
    // stays in the persistent picture.
    pic.setAutoRedraw(false);
    pic.Line(300, 300, 450, 450, red, LineKind::FilledBox); // screen only
    EXPECT_EQ(pic.Point(375, 375), red);
    int paints = 0;
    // Only counts and draws nothing, so the red box is missing after the next Show. A real handler
    // would have to draw it again.
    QObject::connect(&pic, &PictureBox::Paint, &pic, [&] { ++paints; });
    c.form.Hide();
    c.form.Show();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(pic.Point(375, 375), white);
    EXPECT_EQ(pic.Point(75, 75), blue);
    // Drawn once more so that Cls has something to remove.
    pic.Line(300, 300, 450, 450, red, LineKind::FilledBox);
    pic.Cls(); // without AutoRedraw, back to the persistent picture
    EXPECT_EQ(pic.Point(375, 375), white);
    EXPECT_EQ(pic.Point(75, 75), blue);
    // With AutoRedraw on, Cls clears the persistent picture too, so the blue box goes as well.
    pic.setAutoRedraw(true);
    pic.Cls();
    EXPECT_EQ(pic.Point(75, 75), white);
}

TEST(PictureBox, DrawingBeforeTheWindowShowsCoversTheWholeBox)
{
    // Builds its own form because Canvas shows its form in the constructor, and here the drawing
    // must come first.
    Form form;
    auto* pic = new PictureBox(&form);
    pic->setBorderStyle(0);
    pic->setAutoRedraw(true);
    pic->Move(0, 0, 3000, 1500);
    // Covers pixels 180 to 190 across and 80 to 90 down, near the far corner. The drawing surface
    // must already have the size given to Move, or this part would be cut off.
    pic->Line(2700, 1200, 2850, 1350, red, LineKind::FilledBox);
    EXPECT_EQ(pic->Point(2790, 1290), red);
    form.Show();
    EXPECT_EQ(drv::pixel(pic, 190, 85), QColor(255, 0, 0));
}

TEST(PictureBox, ScaleModesMapDrawingToPixels)
{
    Canvas c;
    PictureBox& pic = *c.pic;
    pic.setScaleMode(Unit::Pixels);
    EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 200);
    pic.PSet(5, 6, red);
    EXPECT_EQ(drv::pixel(&pic, 5, 6), QColor(255, 0, 0));
    // A user scale of 0..10 across, 0..5 down, 20 pixels a unit.
    pic.setScale(0, 0, 10, 5);
    pic.Line(1, 1, 2, 2, blue, LineKind::FilledBox);
    EXPECT_EQ(drv::pixel(&pic, 30, 30), QColor(0, 0, 255));
    EXPECT_EQ(pic.Point(1.5, 1.5), blue);
    // A flipped scale: y grows upwards from the bottom edge.
    pic.setScale(0, 5, 10, 0);
    // The bottom edge is y = 0, so 0.05 units up is (5 - 0.05) * 20 = 99, the last row of pixels.
    // Exactly 0 would map to row 100, outside the box.
    pic.PSet(0, 0.05, green);
    EXPECT_EQ(drv::pixel(&pic, 0, 99), QColor(0, 255, 0));
}

TEST(PictureBox, PrintMovesCurrentXAndCurrentY)
{
    Canvas c;
    PictureBox& pic = *c.pic;
    pic.setForeColor(rgb(0, 0, 0));
    pic.setFontName(QStringLiteral("Liberation Sans"));
    pic.setFontSize(10);
    // Taken after the font is set, since the line steps checked below are multiples of this
    // height.
    const double h = pic.TextHeight();
    pic.setCurrentX(150);
    pic.setCurrentY(150);
    // Passing false keeps the line open: CurrentX moves on by the text's width and CurrentY stays.
    pic.Print(QStringLiteral("abc"), false);
    EXPECT_DOUBLE_EQ(pic.CurrentX(), 150 + pic.TextWidth(QStringLiteral("abc")));
    EXPECT_DOUBLE_EQ(pic.CurrentY(), 150);
    // Ends the line, so CurrentX returns to 0 and not to the 150 where the line began.
    pic.Print(QStringLiteral("def"));
    EXPECT_DOUBLE_EQ(pic.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(pic.CurrentY(), 150 + h);
    // The line break inside the text and the one that ends the call move down two lines; with the
    // line before, that makes 3 * h.
    pic.Print(QStringLiteral("1\r\n2"));
    EXPECT_DOUBLE_EQ(pic.CurrentY(), 150 + 3 * h);
    EXPECT_DOUBLE_EQ(pic.TextHeight(QStringLiteral("1\r\n2")), 2 * h);
    // Some pixel of the text's cell is dark.
    bool inked = false;
    // Searches 20 columns and about one text height from pixel (10, 10), where "abc" was printed,
    // and stops at the first pixel that is not white.
    for (int x = 10; x < 30 && !inked; ++x)
        for (int y = 10; y < 10 + int(h / 15) && !inked; ++y)
            inked = pic.Point(x * 15.0, y * 15.0) != white;
    EXPECT_TRUE(inked);
}

TEST(PictureBox, CirclesAndPicturesAndBackColourClears)
{
    Canvas c;
    PictureBox& pic = *c.pic;
    pic.setScaleMode(Unit::Pixels);
    pic.setFillStyle(0);
    pic.setFillColor(green);
    // Pixel (30, 50) is the leftmost point of the outline, 50 - 20. Pixel (50, 25) is 25 above the
    // centre and so outside the circle.
    pic.Circle(50, 50, 20, red);
    EXPECT_EQ(pic.Point(50, 50), green);
    EXPECT_EQ(pic.Point(30, 50), red);
    EXPECT_EQ(pic.Point(50, 25), white);

    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    pic.PaintPicture(picture, 100, 10);
    // The size given stretches the 10 by 10 picture over pixels 150 to 189 across and 10 to 29
    // down, so (189, 29) is its last pixel and (190, 30) lies outside.
    pic.PaintPicture(picture, 150, 10, 40, 20);
    EXPECT_EQ(pic.Point(105, 15), blue);
    EXPECT_EQ(pic.Point(189, 29), blue);
    EXPECT_EQ(pic.Point(190, 30), white);

    // Setting the back colour wipes the drawing: the centre of the circle was green until now.
    pic.setBackColor(rgb(10, 20, 30));
    EXPECT_EQ(pic.Point(50, 50), rgb(10, 20, 30));
}

TEST(Picture, SavedPicturesLoadBackAndMetafilesAreRefused)
{
    Canvas c;
    c.pic->Line(0, 0, 300, 300, red, LineKind::FilledBox);
    const QString path = korva::testing::tempPath(QStringLiteral("pic.bmp"));
    // Errors come back as text, and an empty string means success.
    EXPECT_EQ(SavePicture(c.pic->Image(), path), QString());
    const PictureResult loaded = LoadPicture(path);
    ASSERT_EQ(loaded.error, QString());
    EXPECT_EQ(loaded.picture.size(), QSize(200, 100));
    EXPECT_EQ(loaded.picture.pixelColor(10, 10), QColor(255, 0, 0));

    // Only the top left 50 by 50 pixels are used. Pixel (10, 10) comes from the picture, while
    // pixel (60, 10) lies beyond it and shows the back colour.
    c.pic->setPicture(loaded.picture.copy(0, 0, 50, 50));
    EXPECT_EQ(c.pic->Point(150, 150), red) << "the picture is the new background";
    EXPECT_EQ(c.pic->Point(60 * 15, 10 * 15), white);

    const struct {
        const char* name;
        bool fails;
    } cases[] = { { "drawing.wmf", true }, { "missing.png", true }, { "", false } };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The empty name is passed on as an empty path, not turned into a temporary one; loading
        // it counts as no error.
        const QString file = *k.name ? korva::testing::tempPath(QString::fromLatin1(k.name)) : QString();
        EXPECT_EQ(!LoadPicture(file).error.isEmpty(), k.fails);
    }
    // This path was written to above, so it is the null image that makes the save fail.
    EXPECT_FALSE(SavePicture(QImage(), path).isEmpty());
    EXPECT_FALSE(SavePicture(loaded.picture, korva::testing::tempPath(QStringLiteral("no/such/dir/x.bmp"))).isEmpty());
}

} // namespace
} // namespace korva::ui
