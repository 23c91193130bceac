#include "report/RichTextRender.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/ui/PageCanvas.h"
#include "platform/ui/PictureBox.h"

#include <QImage>

#include <gtest/gtest.h>

using korva::rtfDrawRange;
using korva::rtfMeasureHeight;
using korva::probeRichTextHeight;
using korva::richtext::RichTextBox;

namespace {

constexpr int twipsPerPixel = 15; // the images below are 96 dpi

QImage page(int widthTwips, int heightTwips)
{
    QImage image(widthTwips / twipsPerPixel, heightTwips / twipsPerPixel, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// Rows of the image, in the given pixel range, with any pixel that is not white.
int inkedRows(const QImage& image, int fromRow, int toRow)
{
    int rows = 0;
    for (int y = std::max(0, fromRow); y < std::min(toRow, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

QString paragraphs(int count)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Liberation Sans;}}\\f0\\fs20 ");
    for (int i = 1; i <= count; ++i)
        rtf += QStringLiteral("Paragraph %1 has a few words to wrap at the width given.\\par ").arg(i);
    return rtf + u'}';
}

TEST(RichTextRender, ProbingFollowsTheReportEnginesSteps)
{
    const struct { const char* name; int fitsFrom; int measured; } cases[] = {
        {"fits from 5000", 5000, 4989},
        {"fits from 300", 300, 301},
        {"fits from 4001", 4001, 4031},
        {"always fits, as an empty text", 0, 31},
        {"fits from exactly the first probe", 4000, 3989},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int probes = 0;
        EXPECT_EQ(probeRichTextHeight([&](int32_t bottom) { ++probes; return bottom >= c.fitsFrom; }), c.measured);
        EXPECT_LE(probes, 12);
    }
}

TEST(RichTextRender, ProbingEndsForALayoutThatNeverTakesTheWholeText)
{
    int probes = 0;
    const int32_t h = probeRichTextHeight([&](int32_t) { ++probes; return false; });
    EXPECT_GT(h, 100'000'000);
    EXPECT_LT(probes, 60);
}

TEST(RichTextRender, MeasuresTexts)
{
    korva::ui::PictureBox picture;
    picture.resize(400, 400);
    RichTextBox box;

    box.setTextRTF(QString());
    EXPECT_EQ(rtfMeasureHeight(box, 4000, picture), 31) << "an empty text";

    // One line fits every probe; its height comes from the font's text height.
    box.setTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 Hello\\par}"));
    const int32_t oneLine = rtfMeasureHeight(box, 4000, picture);
    EXPECT_GT(oneLine, 150);
    EXPECT_LT(oneLine, 400);
    EXPECT_EQ(picture.FontName(), QStringLiteral("Liberation Sans")) << "measured in the text's font";
    box.setTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 Hello\\par\\fs40 World\\par}"));
    EXPECT_GT(rtfMeasureHeight(box, 4000, picture), 2 * oneLine) << "two lines, the larger font counting";

    // A long text: the probing stops within 20 twips of the height the text needs
    // (as it always has: a text needing 5000 twips measures 4989).
    box.setTextRTF(paragraphs(30));
    const int32_t h = rtfMeasureHeight(box, 3000, picture);
    QImage target = page(3000, 30000);
    korva::ui::PageCanvas painter(target);
    const int length = box.document()->characterCount() - 1;
    EXPECT_GE(rtfDrawRange(box, painter, 0, 0, 3000, h + 20, 0), length);
    EXPECT_LT(rtfDrawRange(box, painter, 0, 0, 3000, h - 40, 0), length);
    EXPECT_GT(rtfMeasureHeight(box, 1500, picture), h) << "narrower is taller";
}

TEST(RichTextRender, SplitsALongTextOverRectanglesWithNothingLostOrRepeated)
{
    RichTextBox box;
    box.setTextRTF(paragraphs(12));
    const int length = box.document()->characterCount() - 1;
    korva::ui::PictureBox picture;
    const int32_t whole = rtfMeasureHeight(box, 3000, picture);

    // Three rectangles side by side on one page, each a little over a third as high.
    const int rectHeight = whole / 3 + 300;
    QImage target = page(3 * 3300, rectHeight + 600);
    korva::ui::PageCanvas painter(target);
    int first = 0;
    std::vector<int> starts;
    for (int i = 0; i < 3; ++i) {
        starts.push_back(first);
        first = rtfDrawRange(box, painter, i * 3300, 300, 3000, rectHeight, first);
    }
    painter.end();
    starts.push_back(first);
    EXPECT_EQ(first, length) << "all of it drawn";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(starts[i], starts[i + 1]) << "each rectangle moves on";
        // Each continues at the start of a line: the paragraph texts begin there or the
        // line break fell between words.
        const QChar before = box.document()->characterAt(starts[i] - 1);
        EXPECT_TRUE(starts[i] == 0 || before.isSpace() || before == QChar::ParagraphSeparator);
        const QImage column = target.copy(i * 220, 0, 200, target.height());
        EXPECT_GT(inkedRows(column, 20, 20 + rectHeight / twipsPerPixel), 0) << "drawn inside";
        EXPECT_EQ(inkedRows(column, 0, 20), 0) << "nothing above the rectangle";
        EXPECT_EQ(inkedRows(column, 20 + rectHeight / twipsPerPixel + 1, column.height()), 0)
            << "nothing below it";
    }

    // The same text drawn from the positions given back matches one layout of it:
    // with a rectangle tall enough, one call takes all that three did.
    QImage tall = page(3000, whole + 600);
    korva::ui::PageCanvas tallPainter(tall);
    EXPECT_EQ(rtfDrawRange(box, tallPainter, 0, 0, 3000, whole, 0), length);
}

TEST(RichTextRender, DrawingEdgeCases)
{
    RichTextBox box;
    box.setTextRTF(paragraphs(3));
    const int length = box.document()->characterCount() - 1;
    QImage target = page(3000, 3000);
    korva::ui::PageCanvas painter(target);
    const struct { const char* name; int height; int first; bool moves; } cases[] = {
        {"from the end draws nothing", 2000, length, false},
        {"beyond the end draws nothing", 2000, length + 5, false},
        {"a zero height draws nothing", 0, 0, false},
        {"a rectangle lower than a line still takes that line", 30, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int next = rtfDrawRange(box, painter, 0, 0, 3000, c.height, c.first);
        if (c.moves)
            EXPECT_GT(next, c.first);
        else
            EXPECT_EQ(next, c.first);
    }
    RichTextBox empty;
    EXPECT_EQ(rtfDrawRange(empty, painter, 0, 0, 3000, 3000, 0), 0) << "an empty text";
}

} // namespace
