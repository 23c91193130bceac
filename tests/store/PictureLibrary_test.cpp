/*
 * Checks how image files become pictures and icons of the database's library, and what the user is
 * told when one is refused. A hook that runs for each test creates a new database file and uses up
 * five element ids, so what a test stores is numbered after them. The tests write small images to
 * temporary paths, add them by key, and then read the counts in the database head, the key and id
 * lists and the pixels of the stored elements. A refusal opens a modal box, so its answer has to
 * be arranged before the call that raises it.
 */
#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "dialogs/PictureFiles.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"
#include "store/MenuIcons.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"

#include "store/Database.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

const bool resetLibraries = korva::testing::onEachTest([] {
    // Stored pictures live in a database file of the test's own.
    QString database = korva::testing::tempPath(QStringLiteral("pictures.korva"));
    // The file must exist before the loop, whose elements are created in it one after the other.
    // Each holds a single 32-bit zero, which is enough to take up an id.
    engine::ffCreate(database);
    for (int i = 0; i < 5; ++i) { // the head, the forms and the first folders take ids 1 to 5
        engine::ffCreateElBegin();
        engine::ffOut4(0);
        int32_t id = 0;
        engine::ffCreateElEnd(id);
    }
});

QString savePicture(const QImage& image, const char* name, const char* format = nullptr)
{
    // A null format lets Qt pick the encoder from the file's suffix. The callers name the format
    // where the suffix alone would not tell, as with "photo.png.bak".
    const QString path = korva::testing::tempPath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Answers the next message box and keeps its text.
QString* answerMessage()
{
    // The string is empty on return and is filled when the next modal box opens, so call this
    // before the code that raises the box and read the text after it. It lives on the heap because
    // the lambda writes to it later; the caller deletes it.
    auto* text = new QString;
    driver::answerNextModal([text](QWidget* box) {
        // A box of another class leaves the text empty but is closed as well, or the test would
        // hang in its event loop.
        if (auto* message = qobject_cast<QMessageBox*>(box))
            *text = message->text();
        box->close();
    });
    return text;
}

} // namespace

TEST(PictureFiles, PngRouteByTheLastFourCharacters)
{
    // One opaque blue pixel in a transparent image separates the two results: (5, 5) must take the
    // white background, while (1, 1) must keep its own colour.
    QImage half = filled(8, 8, Qt::transparent);
    half.setPixelColor(1, 1, Qt::blue);
    const QString png = savePicture(half, "photo.PNG", "PNG");
    ui::PictureBox box;
    ASSERT_TRUE(glLoadPicFile(box, png));
    EXPECT_EQ(box.Picture().pixelColor(5, 5), QColor(Qt::white)); // loaded on white
    EXPECT_EQ(box.Picture().pixelColor(1, 1), QColor(Qt::blue));

    // The last four characters are ".bak", although ".png" occurs in the name and the content is
    // PNG. The picture must still load, whereas a path without a file gives false.
    const QString bak = savePicture(filled(4, 4, Qt::green), "photo.png.bak", "PNG");
    EXPECT_TRUE(glLoadPicFile(box, bak)); // read as the platform reads any picture
    EXPECT_FALSE(glLoadPicFile(box, korva::testing::tempPath("none.gif")));
}

TEST(PictureFiles, TempBitmapOfAPicture)
{
    const QString bmp = glPicToTempBmp(savePicture(filled(5, 4, Qt::red), "p.png", "PNG"));
    ASSERT_FALSE(bmp.isEmpty());
    EXPECT_TRUE(bmp.endsWith("ttt.bmp"));
    // Naming the format makes Qt read the file as a bitmap, so a PNG merely copied under the new
    // name would fail here.
    const QImage back(bmp, "BMP");
    EXPECT_EQ(back.size(), QSize(5, 4));
    EXPECT_EQ(glPicToTempBmp(korva::testing::tempPath("missing.png")), QString());
}

TEST(PictureLibrary, PicturesWithoutKeyAndNameGetNewOnes)
{
    const QString path = savePicture(filled(6, 6, Qt::yellow), "y.png", "PNG");
    EXPECT_TRUE(glAddLibPicture(path, "", ""));
    EXPECT_TRUE(glAddLibPicture(path, "mykey", "Logo"));
    // An assertion that ends the test, because the lines below index the lists at 0 and 1.
    ASSERT_EQ(gDatabase.head.PictureCount, 2);
    // Only the start of a made-up key is compared. The made-up name carries the position, 0 for
    // the first picture, while a given key and name are kept unchanged.
    EXPECT_TRUE(gDbHead.PictureKeys[0].startsWith("pp0"));
    EXPECT_EQ(gDbHead.PictureNames[0], "Pic 0");
    EXPECT_EQ(gDbHead.PictureKeys[1], "mykey");
    EXPECT_EQ(gDbHead.PictureNames[1], "Logo");
    EXPECT_EQ(engine::loadElementImage(gDbHead.PictureIds[1]).pixelColor(2, 2), QColor(Qt::yellow));

}

// The picture chooser selected the last picture of the list as if the new one had been added.
TEST(PictureLibrary, AFileThatIsNoPictureIsRefusedWithItsReason)
{
    ASSERT_TRUE(txLoadTextFile(findProgramFolder() + "Texts/main_eng.txt", false));
    const QString bad = korva::testing::tempPath("notes.png");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    // A file with the wrong content and a path with no file must give the same message with the
    // path filled in. Each round arranges its own answer, since one answer serves one box.
    for (const QString& path : {bad, korva::testing::tempPath("missing.png")}) {
        const QString* message = answerMessage();
        EXPECT_FALSE(glAddLibPicture(path, "k", "n"));
        EXPECT_EQ(*message, glFillPlaceholder(txGetText(845, 1), path));
        delete message;
    }
    EXPECT_EQ(gDatabase.head.PictureCount, 0);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST(PictureLibrary, The257thPictureIsRefused)
{
    ASSERT_TRUE(txLoadTextFile(findProgramFolder() + "Texts/main_eng.txt", false));
    // Setting the count alone makes the library look full without storing 256 pictures. The
    // refused call must leave it at 256 and must not register the key "k".
    gDatabase.head.PictureCount = 256;
    const QString* message = answerMessage();
    EXPECT_FALSE(glAddLibPicture(savePicture(filled(2, 2, Qt::red), "r.png", "PNG"), "k", "n"));
    EXPECT_EQ(gDatabase.head.PictureCount, 256);
    EXPECT_FALSE(suPictureExists(QStringLiteral("k")));
    EXPECT_EQ(*message, "The picture library is full: it can hold at most 256 pictures.");
    EXPECT_TRUE(driver::takeProblems().isEmpty());
    delete message;
}

// The icon answer was the last stored icon's key, which the caller took for the new icon.
TEST(PictureLibrary, APictureOrIconTheDatabaseRefusesIsTold)
{
    ASSERT_TRUE(txLoadTextFile(findProgramFolder() + "Texts/main_eng.txt", false));
    // One icon is stored while there is room, so that a refused second icon can be told from it:
    // the answer must be "<ico>noico", not "<ico>first".
    ASSERT_TRUE(glAddLibIcon(savePicture(filled(16, 16, Qt::red), "first.bmp", "BMP"), "<ico>first") == "<ico>first");
    const QString picture = savePicture(filled(6, 6, Qt::yellow), "y.png", "PNG");
    const QString icon = savePicture(filled(16, 16, Qt::blue), "second.bmp", "BMP");
    QString pictureTold;
    QString iconTold;
    {
        // Room for the small temporary bitmaps, none for the database file's pages.
        const korva::testing::FileSizeLimit fullDisk(2000);
        const QString* message = answerMessage();
        EXPECT_FALSE(glAddLibPicture(picture, "k", "n"));
        pictureTold = *message;
        delete message;
        message = answerMessage();
        EXPECT_EQ(glAddLibIcon(icon, "<ico>second"), "<ico>noico");
        iconTold = *message;
        delete message;
    }
    EXPECT_EQ(gDatabase.head.PictureCount, 0);
    EXPECT_EQ(gDatabase.head.IconCount, 1);
    // The text has a "[*]" placeholder that is filled in when shown. Taking the part before the
    // first one gives a beginning that does not depend on what was filled in.
    const QString refused = txGetText(2903, 3).section(QStringLiteral("[*]"), 0, 0);
    EXPECT_TRUE(pictureTold.startsWith(refused)) << pictureTold.toStdString();
    EXPECT_TRUE(iconTold.startsWith(refused)) << iconTold.toStdString();
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST(PictureLibrary, TransparentPngIconsAreStoredWithMagenta)
{
    // The opaque square covers 8 to 23 of 32 pixels in both directions. Halved to the stored 16 by
    // 16, it covers 4 to 11, so (0, 0) is background, which must be magenta, and (8, 8) is inside
    // the square.
    QImage image = filled(32, 32, Qt::transparent);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            image.setPixelColor(x, y, Qt::darkGreen);
    const QString key = glAddLibIcon(savePicture(image, "star.png", "PNG"), "<ico>star");
    EXPECT_EQ(key, "<ico>star");
    ASSERT_EQ(gDatabase.head.IconCount, 1);
    const QImage stored = engine::loadElementImage(gDbHead.IconIds[0]);
    EXPECT_EQ(stored.size(), QSize(16, 16));
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(255, 0, 255));
    EXPECT_EQ(stored.pixelColor(8, 8), QColor(Qt::darkGreen));
}

TEST(PictureLibrary, CapitalPngAndOtherPicturesGoThroughThePlainReader)
{
    QImage image = filled(16, 16, Qt::transparent);
    image.setPixelColor(4, 4, Qt::blue);
    EXPECT_EQ(glAddLibIcon(savePicture(image, "icon.PNG", "PNG"), "<ico>caps"), "<ico>caps");
    EXPECT_EQ(glAddLibIcon(savePicture(filled(16, 16, Qt::red), "icon.bmp", "BMP"), "<ico>bmp"), "<ico>bmp");
    ASSERT_EQ(gDatabase.head.IconCount, 2);
    // Id 0 belongs to "icon.PNG", which was added first. Its transparent corner must come out
    // magenta, just as for a file with the suffix in small letters.
    const QImage caps = engine::loadElementImage(gDbHead.IconIds[0]);
    EXPECT_EQ(caps.pixelColor(0, 0), QColor(255, 0, 255));
}

TEST(PictureLibrary, AFileThatIsNoPictureGivesTheNoIconKey)
{
    const QString path = korva::testing::tempPath("bad.ico");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    // The box has to be answered here too, although its wording is not compared in this test.
    const QString* message = answerMessage();
    EXPECT_EQ(glAddLibIcon(path, "<ico>bad"), "<ico>noico");
    EXPECT_EQ(gDatabase.head.IconCount, 0);
    delete message;
}
