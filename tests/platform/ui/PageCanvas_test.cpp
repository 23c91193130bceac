// Page canvases: the same drawing in twips on an image and on the pages of a PDF file.
#include "platform/ui/Color.h"
#include "platform/ui/PageCanvas.h"
#include "support/Patience.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva::ui {
namespace {

constexpr int32_t paper = rgb(255, 255, 255);
constexpr int32_t ink = rgb(255, 0, 0);

QImage screenImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(korva::testing::eventWaitMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PageCanvas, DrawsInTwipsOnAnImage)
{
    QImage image = screenImage(200, 100);
    {
        PageCanvas canvas(image);
        ASSERT_TRUE(canvas.isActive());
        EXPECT_DOUBLE_EQ(canvas.twipsPerPixelX(), 15.0);
        EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 3000.0);
        canvas.Line(150, 150, 750, 450, ink, LineKind::FilledBox);
        canvas.setFillStyle(0);
        canvas.setFillColor(ink);
        canvas.Circle(2250, 750, 300);
        EXPECT_FALSE(canvas.newPage()); // an image has one page
    }
    EXPECT_EQ(fromQColor(image.pixelColor(20, 20)), ink);
    EXPECT_EQ(fromQColor(image.pixelColor(60, 40)), paper);
    EXPECT_EQ(fromQColor(image.pixelColor(150, 50)), ink);
}

TEST(PageCanvas, MeasuresTextAlikeAtEveryResolution)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    const QString text = QStringLiteral("Quarterly stock by warehouse");

    QImage image = screenImage(400, 100);
    PageCanvas screen(image);
    screen.setDrawFont(font);

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("m.pdf")));
    pdf.setResolution(1200);
    PageCanvas page(pdf);
    page.setDrawFont(font);

    EXPECT_DOUBLE_EQ(page.twipsPerPixelX(), 1.2);
    EXPECT_NEAR(page.TextWidth(text), screen.TextWidth(text), screen.TextWidth(text) * 0.05);
    EXPECT_NEAR(page.TextHeight(), screen.TextHeight(), screen.TextHeight() * 0.1);
    EXPECT_NEAR(page.TextHeight(QStringLiteral("a\r\nb")), 2 * page.TextHeight(), 1);
}

// Measures and printed text follow every font change, back and forth and on to a third font,
// and a font that differs from the one before only in a set attribute counts as a new font.
TEST(PageCanvas, MeasuresWithTheFontSetLast)
{
    const QString text = QStringLiteral("Quarterly stock by warehouse");
    QImage image = screenImage(600, 100);
    PageCanvas canvas(image);
    const auto sized = [](double points, bool bold = false) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    };
    const auto widthWith = [&](const QFont& font) {
        canvas.setDrawFont(font);
        return canvas.TextWidth(text);
    };
    const double small = widthWith(sized(10));
    const double large = widthWith(sized(20));
    EXPECT_GT(large, small * 1.8);
    EXPECT_DOUBLE_EQ(widthWith(sized(10)), small);
    EXPECT_DOUBLE_EQ(widthWith(sized(20)), large);
    EXPECT_GT(widthWith(sized(30)), large * 1.3);
    EXPECT_GT(widthWith(sized(10, true)), small);
    EXPECT_DOUBLE_EQ(widthWith(sized(10)), small);

    canvas.setDrawFont(sized(20));
    canvas.setCurrentX(0);
    canvas.setCurrentY(0);
    canvas.Print(text, false);
    EXPECT_NEAR(canvas.CurrentX(), large, 1);
}

// The bound that lets a caller print a line without measuring it never says a line fits a width
// it is wider than, kerned pairs and the widest letters included; it answers only for printable
// Latin-1 text in a font that spaces letters as its glyphs do.
TEST(PageCanvas, APlainFitIsNeverWiderThanTheWidth)
{
    QImage image = screenImage(600, 100);
    image.setDotsPerMeterX(23622); // 600 dpi, where a line's advance is far from a sum of whole pixels
    image.setDotsPerMeterY(23622);
    PageCanvas canvas(image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    canvas.setDrawFont(font);
    for (const QString& text : {QStringLiteral("AVATAR To WAVE Ty"), QStringLiteral("Item 12345"),
             QStringLiteral("WWWWWWWWWW"), QStringLiteral("iiiiiiiiii"), QStringLiteral("fi fl ffi"),
             QStringLiteral("Größe: 3½ ×  ¼")}) {
        SCOPED_TRACE(text.toStdString());
        const double width = canvas.TextWidth(text);
        EXPECT_FALSE(canvas.plainlyFits(text, width - 1));
        EXPECT_TRUE(canvas.plainlyFits(text, 2 * width + 1000)) << "a box far wider than the text";
    }
    for (const QString& text : {QStringLiteral("Ωmega"), QStringLiteral("a\tb"), QStringLiteral("日本")})
        EXPECT_FALSE(canvas.plainlyFits(text, 100000)) << text.toStdString();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    canvas.setDrawFont(font);
    EXPECT_FALSE(canvas.plainlyFits(QStringLiteral("abc"), 100000)) << "spaced letters are not told";
}

// CurrentX moves past each text printed, by its width in the font it was printed in.
TEST(PageCanvas, CurrentXMovesPastTheTextsPrinted)
{
    QImage image = screenImage(600, 100);
    PageCanvas canvas(image);
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPointSizeF(10);
    QFont large = small;
    large.setPointSizeF(20);
    canvas.setDrawFont(small);
    const double first = canvas.TextWidth(QStringLiteral("Stock "));
    const double second = canvas.TextWidth(QStringLiteral("list"));
    canvas.setCurrentX(300);
    canvas.setCurrentY(0);
    canvas.Print(QStringLiteral("Stock "), false);
    canvas.Print(QStringLiteral("list"), false);
    canvas.setDrawFont(large);
    EXPECT_NEAR(canvas.CurrentX(), 300 + first + second, 0.01) << "measured in the font printed in";
    canvas.Print(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(canvas.CurrentX(), 0) << "a new line starts at the left";
}

TEST(PageCanvas, WritesPagesOfAPdfFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("two.pdf"));
    {
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        PageCanvas canvas(pdf);
        ASSERT_TRUE(canvas.isActive());
        EXPECT_NEAR(canvas.ScaleWidth(), 11906, 12); // A4 in twips, to whole device pixels
        canvas.setDrawFont(QFont(QStringLiteral("Liberation Sans"), 12));
        canvas.setCurrentX(1440);
        canvas.setCurrentY(1440);
        canvas.Print(QStringLiteral("First page"));
        ASSERT_TRUE(canvas.newPage());
        canvas.setCurrentX(1440);
        canvas.setCurrentY(1440);
        canvas.Print(QStringLiteral("Second page"));
        EXPECT_TRUE(canvas.end());
    }
    ASSERT_TRUE(QFile::exists(file));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
    const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("First page")));
    EXPECT_TRUE(text.contains(QStringLiteral("Second page")));
}

} // namespace
} // namespace korva::ui
