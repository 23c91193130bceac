// Taking pages through the scanner library's test backend: each kind of frame a source may
// send, the sources listed, no source, a failing source, an acquisition ended while it reads.
#include "platform/scan/Scanner.h"

#include "ScanPages.h"
#include "support/SaneTestBackend.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

namespace korva::scan {
namespace {

using testing::useSaneTestBackend;

TEST(Scanner, ReadsEveryKindOfFrameIntoAPicture)
{
    // Settings that a case does not name keep what useSaneTestBackend sets up, which is why the
    // colour cases give no mode. 16-bit samples are expected to come out as 8-bit pictures, and
    // line art as 8-bit grey rather than as a bitmap.
    const struct Case {
        const char* name;
        std::initializer_list<testing::SaneSetting> settings;
        QImage::Format format;
        QColor corner; // the top left pixel
    } cases[] = {
        {"grey", {{"mode", "Gray"}, {"test-picture", "\"Solid white\""}}, QImage::Format_Grayscale8, Qt::white},
        {"line art: a set bit is black", {{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "\"Solid black\""}},
            QImage::Format_Grayscale8, Qt::black},
        {"line art: a clear bit is white", {{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "\"Solid white\""}},
            QImage::Format_Grayscale8, Qt::white},
        {"16-bit grey", {{"mode", "Gray"}, {"depth", "16"}, {"test-picture", "\"Solid white\""}},
            QImage::Format_Grayscale8, Qt::white},
        {"colour", {{"test-picture", "\"Solid white\""}}, QImage::Format_RGB32, Qt::white},
        {"16-bit colour", {{"depth", "16"}, {"test-picture", "\"Solid black\""}}, QImage::Format_RGB32, Qt::black},
        {"colour in three passes", {{"three-pass", "true"}, {"test-picture", "\"Solid white\""}},
            QImage::Format_RGB32, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSaneTestBackend(c.settings);
        Scanner scanner;
        const QImage page = scanOnePage(scanner);
        // 40 mm at 25 dpi is 39.4 pixels and 30 mm is 29.5; both are cut down to whole pixels.
        EXPECT_EQ(page.size(), QSize(39, 29)) << "40 x 30 mm at 25 dpi";
        EXPECT_EQ(page.format(), c.format);
        EXPECT_EQ(page.pixelColor(0, 0), c.corner);
        // The opposite corner shows that the picture is filled to its end. For line art this is
        // also the last pixel in use of a line: 39 pixels need 5 bytes, which leaves one bit over.
        EXPECT_EQ(page.pixelColor(38, 28), c.corner);
    }
}

TEST(Scanner, AColourPatternKeepsItsColours)
{
    // One scanner serves both pages. scanOnePage begins by asking for the source count, which
    // lists the sources afresh, so the settings changed in between take effect.
    Scanner scanner;
    useSaneTestBackend({{"resolution", "50.0"}, {"three-pass", "true"}});
    const QImage separate = scanOnePage(scanner);
    useSaneTestBackend({{"resolution", "50.0"}});
    const QImage together = scanOnePage(scanner);
    EXPECT_EQ(separate, together) << "red, green and blue passes land in their own channels";
    QSet<QRgb> colours;
    // One row across the middle is enough to tell a pattern from a plain area; equality of two
    // blank pages would prove nothing about the channels.
    for (int x = 0; x < together.width(); ++x)
        colours.insert(together.pixel(x, together.height() / 2));
    EXPECT_GE(colours.size(), 3) << "a pattern, not one colour";
}

TEST(Scanner, AHandScannerPageEndsWhereItsLinesEnd)
{
    useSaneTestBackend({{"hand-scanner", "true"}});
    Scanner scanner;
    const QImage page = scanOnePage(scanner);
    EXPECT_GT(page.width(), 0) << "a hand scanner has a width of its own";
    EXPECT_GT(page.height(), 0) << "the number of lines is known only at the end";
}

TEST(Scanner, ListsTheSourcesAndSelectsOnlyListedOnes)
{
    // The order matters: the first start must fail because nothing is selected, even though the
    // backend has sources to offer.
    useSaneTestBackend();
    Scanner scanner;
    EXPECT_FALSE(scanner.startAcquisition()) << "nothing selected yet";
    ASSERT_EQ(scanner.sourceCount(), 2);
    EXPECT_EQ(scanner.sourceName(0), QStringLiteral("Noname frontend-tester (test:0)"));
    EXPECT_EQ(scanner.sourceName(1), QStringLiteral("Noname frontend-tester (test:1)"));
    // Index 2 is the first past the end. Asking for its name gives an empty string, and selecting
    // it is refused, as is -1.
    EXPECT_EQ(scanner.sourceName(2), QString());
    EXPECT_FALSE(scanner.selectSource(2));
    EXPECT_FALSE(scanner.selectSource(-1));
    EXPECT_TRUE(scanner.selectSource(1));
    EXPECT_EQ(scanner.selectedSource(), 1);

    // With false the backend offers no sources. The new listing also clears the selection of
    // source 1, so a start cannot reach for a device that is gone.
    useSaneTestBackend({}, false);
    EXPECT_EQ(scanner.sourceCount(), 0) << "the sources are listed afresh";
    EXPECT_EQ(scanner.selectedSource(), -1);
    EXPECT_FALSE(scanner.startAcquisition());
    EXPECT_EQ(scanner.acquiredCount(), 0);
}

TEST(Scanner, ASourceThatFailsSaysWhy)
{
    useSaneTestBackend({{"read-status-code", "\"SANE_STATUS_JAMMED\""}});
    Scanner scanner;
    ASSERT_EQ(scanner.sourceCount(), 2);
    ASSERT_TRUE(scanner.selectSource(0));
    // Starting still succeeds, since the jam shows up when the worker reads. The failure therefore
    // arrives through the acquisition's state, and callers have to look there as well as at the
    // result of the start.
    ASSERT_TRUE(scanner.startAcquisition());
    EXPECT_EQ(settle(scanner), AcquireState::Failed);
    EXPECT_FALSE(scanner.acquisition().error.isEmpty());
    // A failed page leaves nothing behind, neither a count nor a partial picture.
    EXPECT_EQ(scanner.acquiredCount(), 0);
    EXPECT_TRUE(scanner.acquiredImage().isNull());
}

TEST(Scanner, EndingAnAcquisitionStopsTheReadAndDropsThePage)
{
    // 64 bytes each 40 ms: the page takes about two seconds.
    useSaneTestBackend({{"read-limit", "true"}, {"read-limit-size", "64"}, {"read-delay", "true"},
        {"read-delay-duration", "40000"}});
    Scanner scanner;
    ASSERT_EQ(scanner.sourceCount(), 2);
    ASSERT_TRUE(scanner.selectSource(0));
    ASSERT_TRUE(scanner.startAcquisition());
    // The delay makes this check reliable: a colour page has 39 x 3 x 29 = 3393 bytes, about 54
    // reads of 64 bytes, so the worker is still busy here.
    EXPECT_EQ(scanner.acquisition().state, AcquireState::Running);
    scanner.endAcquisition();
    // The state is Idle as soon as endAcquisition returns, although the page would have needed far
    // longer.
    EXPECT_EQ(scanner.acquisition().state, AcquireState::Idle);
    EXPECT_EQ(scanner.acquiredCount(), 0);
    EXPECT_TRUE(scanner.acquiredImage().isNull());

    useSaneTestBackend();
    EXPECT_EQ(scanOnePage(scanner).size(), QSize(39, 29)) << "the next page comes once the worker has ended";
}

TEST(Scanner, SavesThePageOnlyOnceItHasArrived)
{
    useSaneTestBackend();
    Scanner scanner;
    // The path has no extension; saveAcquiredImage adds it from the format.
    const QString base = QDir(testing::tempDir()).filePath(QStringLiteral("page"));
    EXPECT_FALSE(scanner.saveAcquiredImage(base, QStringLiteral("jpg")));
    // A refused save must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".jpg")));
    scanOnePage(scanner);
    ASSERT_TRUE(scanner.saveAcquiredImage(base, QStringLiteral("jpg")));
    QImageReader reader(base + QStringLiteral(".jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(39, 29));
    // There is a page to save this time, but the folder does not exist, so the failure to write
    // has to be reported.
    EXPECT_FALSE(scanner.saveAcquiredImage(QDir(base).filePath(QStringLiteral("missing/page")), QStringLiteral("jpg")));
}

} // namespace
} // namespace korva::scan
