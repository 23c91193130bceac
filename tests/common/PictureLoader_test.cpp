/*
 * Writes small picture files, loads them back at various sizes and checks the size, single pixels
 * and error of the result. Width and height are passed by reference: with -1 they come back as the
 * picture's own size, otherwise they set the size of the result. The picture is then stretched
 * over that area or fitted at its top left, and the back colour shows wherever no picture covers
 * it.
 */
#include "common/PictureLoader.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Red sits in the lowest byte, so this is blue, while the usual RGB reading would make it red.
constexpr int32_t blueLong = 0xFF0000; // 0x00BBGGRR

// A picture file of the size, red all over.
QString redPicture(const char* name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = korva::testing::tempPath(name);
    // ASSERT would not compile here, since it returns without a value and this function returns a
    // QString.
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(PictureLoader, OwnSizeIsReportedBack)
{
    const QString path = redPicture("own.png", 40, 30);
    int32_t width = -1;
    // Any number would do: with a width of -1 the height passed in is ignored and replaced by 30.
    int32_t height = 77;
    const PictureLoadResult r = txLoadPictureFile(path, width, height, blueLong, false);
    EXPECT_EQ(r.error.number, 0);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(r.picture.size(), QSize(40, 30));
    EXPECT_EQ(r.picture.pixelColor(20, 15), QColor(Qt::red));
}

TEST(PictureLoader, FittingKeepsTheAspectAtTheTopLeft)
{
    const QString path = redPicture("wide.png", 200, 100);
    const struct {
        int w, h;
        bool fit;
        // A negative x in outside marks a case where no pixel is left uncovered.
        QPoint inside, outside;
    } cases[] = {
        {100, 100, true, {50, 45}, {50, 55}},  // drawn 100 x 50 at the top
        {300, 100, true, {190, 50}, {210, 50}}, // drawn 200 x 100 at the left
        {100, 100, false, {50, 95}, {-1, -1}},  // stretched over all of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.fit ? " fitted" : " stretched"));
        int32_t width = c.w;
        int32_t height = c.h;
        const QImage picture = txLoadPictureFile(path, width, height, blueLong, c.fit).picture;
        EXPECT_EQ(picture.size(), QSize(c.w, c.h));
        EXPECT_EQ(picture.pixelColor(c.inside), QColor(Qt::red));
        if (c.outside.x() >= 0) {
            EXPECT_EQ(picture.pixelColor(c.outside), QColor(Qt::blue));
        }
    }
}

TEST(PictureLoader, TransparentPartsShowTheBackColour)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(2, 2, Qt::green);
    const QString path = korva::testing::tempPath("alpha.png");
    ASSERT_TRUE(image.save(path));
    int32_t width = -1, height = -1;
    const QImage picture = txLoadPictureFile(path, width, height, blueLong, false).picture;
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::blue));
}

TEST(PictureLoader, ANonPictureRaisesError999)
{
    const QString path = korva::testing::tempPath("text.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the text to disk, so that the loader does not meet an empty file.
    file.close();
    int32_t width = -1, height = -1;
    const PictureLoadResult r = txLoadPictureFile(path, width, height, 0, false);
    EXPECT_EQ(r.error.number, 999);
    EXPECT_EQ(r.error.source, "GDI+ Module");
    EXPECT_EQ(r.error.description, "Error loading picture " + path);
    EXPECT_TRUE(r.picture.isNull());
    // A failed load leaves the caller's size as it was.
    EXPECT_EQ(width, -1);
}
