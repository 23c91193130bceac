// Measuring and printing texts on drawing targets of different resolutions.
#include "report/TextDrawing.h"

#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/ui/Color.h"
#include "platform/ui/PageCanvas.h"
#include "report/ReportState.h"
#include "report/TextBlocks.h"
#include "store/RecordData.h"

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korva {
namespace {

// A page of an image at the resolution, in twips.
QImage pageImage(int dpi, double widthTwips, double heightTwips)
{
    // An inch has 1,440 twips, and part pixels are dropped: 11,906 twips at 96 dpi are 793.7, so
    // the image is 793 pixels wide.
    QImage image(int(widthTwips * dpi / 1440), int(heightTwips * dpi / 1440), QImage::Format_ARGB32_Premultiplied);
    // Qt stores an image's resolution in dots per metre, and an inch is 0.0254 m, so 96 dpi become
    // 3,780. Without these two calls the image would keep a default resolution whatever dpi was
    // asked for.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

// The size is given in points, a physical measure, so the same font can be compared across
// resolutions.
QFont reportFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    return font;
}

// A page that keeps what was printed and boxed on it, measured and drawn by a real page.
class RecordingTarget final : public ui::DrawTarget {
public:
    struct Printed {
        double x, y;
        QString text;
        int32_t color;
    };
    struct Boxed {
        double x1, y1, x2, y2;
        int32_t color;
    };
    // The page is held by reference and has to outlive this target.
    explicit RecordingTarget(ui::PageCanvas& page)
        : m_page(page)
    {
    }
    std::vector<Printed> printed;
    std::vector<Boxed> boxes;

    int32_t ForeColor() const override { return m_page.ForeColor(); }
    void setForeColor(int32_t color) override { m_page.setForeColor(color); }
    int32_t BackColor() const override { return m_page.BackColor(); }
    QFont drawFont() const override { return m_page.drawFont(); }
    void setDrawFont(const QFont& font) override { m_page.setDrawFont(font); }
    int32_t FillColor() const override { return m_page.FillColor(); }
    void setFillColor(int32_t color) override { m_page.setFillColor(color); }
    int16_t FillStyle() const override { return m_page.FillStyle(); }
    void setFillStyle(int16_t style) override { m_page.setFillStyle(style); }
    int16_t DrawWidth() const override { return m_page.DrawWidth(); }
    void setDrawWidth(int16_t width) override { m_page.setDrawWidth(width); }
    int16_t DrawStyle() const override { return m_page.DrawStyle(); }
    void setDrawStyle(int16_t style) override { m_page.setDrawStyle(style); }
    bool FontTransparent() const override { return m_page.FontTransparent(); }
    void setFontTransparent(bool on) override { m_page.setFontTransparent(on); }
    double CurrentX() const override { return m_page.CurrentX(); }
    double CurrentY() const override { return m_page.CurrentY(); }
    void setCurrentX(double x) override { m_page.setCurrentX(x); }
    void setCurrentY(double y) override { m_page.setCurrentY(y); }
    double ScaleWidth() const override { return m_page.ScaleWidth(); }
    double ScaleHeight() const override { return m_page.ScaleHeight(); }
    double twipsPerPixelX() const override { return m_page.twipsPerPixelX(); }
    double twipsPerPixelY() const override { return m_page.twipsPerPixelY(); }
    void Line(double x1, double y1, double x2, double y2, int32_t color, ui::LineKind kind) override
    {
        // Only filled boxes are kept, since the tests count the marker boxes behind texts; every
        // kind still goes on to the page.
        if (kind == ui::LineKind::FilledBox)
            boxes.push_back({x1, y1, x2, y2, color});
        m_page.Line(x1, y1, x2, y2, color, kind);
    }
    void Circle(double x, double y, double radius, int32_t color, std::optional<double> start, std::optional<double> end,
        double aspect) override
    {
        m_page.Circle(x, y, radius, color, start, end, aspect);
    }
    void PSet(double x, double y, int32_t color) override { m_page.PSet(x, y, color); }
    void Print(const QString& text, bool newLine) override
    {
        // Recorded before the page prints, so the position is where the text starts even if
        // printing moves the current point.
        printed.push_back({CurrentX(), CurrentY(), text, ForeColor()});
        m_page.Print(text, newLine);
    }
    void PaintPicture(const QImage& picture, double x, double y, std::optional<double> width,
        std::optional<double> height, std::optional<double> sx, std::optional<double> sy, std::optional<double> sw,
        std::optional<double> sh) override
    {
        m_page.PaintPicture(picture, x, y, width, height, sx, sy, sw, sh);
    }
    void drawWith(const std::function<void(QPainter&)>& draw) override { m_page.drawWith(draw); }
    double TextWidth(const QString& text) const override { return m_page.TextWidth(text); }
    double TextHeight(const QString& text) const override { return m_page.TextHeight(text); }
    bool plainlyFits(const QString& text, double width) const override
    {
        // Passed on to the page, so that this answer rests on the same real font as the measured
        // widths.
        return m_page.plainlyFits(text, width);
    }
    // Fixed to true, so that code which asks treats an image and a PDF alike as a page.
    bool isPage() const override { return true; }

private:
    ui::PageCanvas& m_page;
};

class TextDrawing : public ::testing::Test {
protected:
    // The grey flag is global and would otherwise carry over into the next test.
    void TearDown() override { gReportState.repGreyMode = false; }
};

TEST_F(TextDrawing, TextMeasuresTheSameTwipsOnScreenAndOnA1200DpiPage)
{
    const QString text = QStringLiteral("Quarterly stock report, page 12 of 40");
    QImage screen = pageImage(96, 11906, 16838);
    ui::PageCanvas screenPage(screen);
    screenPage.setDrawFont(reportFont());
    double screenWidth = 0;
    double screenHeight = 0;
    repTextExtent(screenPage, text, screenWidth, screenHeight);

    // Declared before the writer and so destroyed after it; the folder is deleted with its
    // contents when this object goes.
    QTemporaryDir folder;
    QPdfWriter pdf(folder.filePath(QStringLiteral("extent.pdf")));
    pdf.setResolution(1200);
    ui::PageCanvas pdfPage(pdf);
    ASSERT_TRUE(pdfPage.isActive());
    pdfPage.setDrawFont(reportFont());
    double pdfWidth = 0;
    double pdfHeight = 0;
    repTextExtent(pdfPage, text, pdfWidth, pdfHeight);

    // 10 points of 37 characters: about 2.6 inches, whatever the resolution.
    EXPECT_GT(screenWidth, 2500);
    EXPECT_LT(screenWidth, 5000);
    EXPECT_NEAR(pdfWidth, screenWidth, screenWidth * 0.04);
    EXPECT_NEAR(pdfHeight, screenHeight, screenHeight * 0.1);
    EXPECT_GT(screenHeight, 150);

    // A text aligned on the page lands where its measured width says.
    RecordingTarget recording(pdfPage);
    repDrawText(recording, 0, 1000, text, QString(), -1, repAlignRight);
    ASSERT_EQ(recording.printed.size(), 1u);
    // Right-aligned text stops five pixels short of the page's edge, counted in the program's
    // twipsPerPixelX and not in the finer pixels of this page.
    EXPECT_NEAR(recording.printed[0].x, pdfPage.ScaleWidth() - pdfWidth - 5 * gProgram.twipsPerPixelX, 1);
    pdfPage.end();
}

TEST_F(TextDrawing, LinesAreMeasuredAlignedAndMarkedOneByOne)
{
    QImage image = pageImage(96, 6000, 3000);
    ui::PageCanvas page(image);
    page.setDrawFont(reportFont());
    // Blue differs both from the green passed in and from the black expected at the end, so the
    // last colour check shows a real change.
    page.setForeColor(ui::rgb(0, 0, 255));
    RecordingTarget target(page);
    repDrawText(target, 300, 200, QStringLiteral("A\r\n\r\nWW"), QStringLiteral("comm"), ui::rgb(0, 128, 0), repAlignCentre);

    ASSERT_EQ(target.printed.size(), 3u);
    ASSERT_EQ(target.boxes.size(), 3u) << "one marker box per line";
    const QString lines[] = {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("WW")};
    double top = 200;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        double width = 0;
        double height = 0;
        repTextExtent(page, lines[i], width, height);
        EXPECT_EQ(target.printed[i].text, lines[i]) << "an empty line prints one blank";
        EXPECT_NEAR(target.printed[i].x, 300 + (6000 - width) / 2, 1);
        EXPECT_DOUBLE_EQ(target.printed[i].y, top);
        EXPECT_EQ(target.printed[i].color, ui::rgb(0, 128, 0));
        const auto& box = target.boxes[i];
        EXPECT_NEAR(box.x2 - box.x1, width, 0.5) << "as wide as its own line";
        EXPECT_DOUBLE_EQ(box.y1, top);
        EXPECT_EQ(box.color, ui::rgb(255, 200, 200));
        // The next line starts where this one's measured height ends, with no extra spacing.
        top += height;
    }
    EXPECT_EQ(page.ForeColor(), ui::rgb(0, 0, 0)) << "a marked text leaves the fore colour black";

    // The blank line's box, where no letter covers it.
    const auto& blank = target.boxes[1];
    // The middle of the box, turned from twips into pixels: 1,440 / 96 = 15 twips each.
    const QPoint boxPixel(int((blank.x1 + blank.x2) / 2 / 15), int((blank.y1 + blank.y2) / 2 / 15));
    // Painting has to end before the image is read, so that the pixel shows all that was drawn.
    page.end();
    EXPECT_EQ(image.pixel(boxPixel), qRgb(255, 200, 200));
}

TEST_F(TextDrawing, AlignmentCodesAndGreyMarkers)
{
    QImage image = pageImage(96, 6000, 3000);
    ui::PageCanvas page(image);
    page.setDrawFont(reportFont());
    RecordingTarget target(page);
    const struct { int16_t alignment; QString text; } cases[] = {
        {repAlignLeft, QStringLiteral("left")}, {repAlignCentre, QStringLiteral("centre")},
        {repAlignCentre2, QStringLiteral("centre")}, {repAlignRight, QStringLiteral("right")}};
    for (const auto& c : cases) {
        double width = 0;
        double height = 0;
        repTextExtent(page, c.text, width, height);
        // Both centre codes share one formula: a text 400 wide starts at 100 + 5,600 / 2 = 2,900.
        // Right alignment alone keeps the gap of five pixels.
        const double expected = c.alignment == repAlignLeft ? 100
            : c.alignment == repAlignRight                  ? 100 + 6000 - width - 5 * gProgram.twipsPerPixelX
                                                            : 100 + (6000 - width) / 2;
        repDrawText(target, 100, 0, c.text, QString(), -1, c.alignment);
        EXPECT_NEAR(target.printed.back().x, expected, 1) << c.alignment;
    }
    page.setForeColor(ui::rgb(0, 0, 255));
    repDrawText(target, 0, 0, QStringLiteral("x"), QString(), -1, 0);
    EXPECT_EQ(target.printed.back().color, ui::rgb(0, 0, 255)) << "-1 prints in the fore colour";
    EXPECT_TRUE(target.boxes.empty());

    gReportState.repGreyMode = true;
    // Grey mode turns the marker from pink to light grey and leaves the fore colour at 150 grey,
    // yet the text is still printed in the red passed in. In repDrawTextBlock the same flag
    // replaces the text's own colour.
    repDrawText(target, 0, 0, QStringLiteral("x"), QStringLiteral("comm"), ui::rgb(255, 0, 0), 0);
    ASSERT_EQ(target.boxes.size(), 1u);
    EXPECT_EQ(target.boxes[0].color, ui::rgb(230, 230, 230));
    EXPECT_EQ(page.ForeColor(), ui::rgb(150, 150, 150));
    EXPECT_EQ(target.printed.back().color, ui::rgb(255, 0, 0));
}

// A text block whose caller wants no width prints the same lines at the same places as one that
// measures every line, for boxes just too narrow, just wide enough and far wider than the text;
// only the lines it printed unmeasured are left out of the width it answers.
TEST_F(TextDrawing, ATextBlockWithoutWidthsPrintsAsOneThatMeasures)
{
    QImage image = pageImage(600, 12000, 3000);
    ui::PageCanvas page(image);
    page.setDrawFont(reportFont());
    RecordingTarget target(page);
    const QString words = QStringLiteral("Wavy AVATAR stock");
    const double wordsWidth = page.TextWidth(words);
    // These widths surround the point where skipping the measurement could change the result: one
    // twip too narrow has to break the line, the exact width must not. Half the width, justified,
    // covers words spread over broken lines.
    const struct {
        double width;
        int16_t alignment;
    } cases[] = { { wordsWidth - 1, RepAlign::Left }, { wordsWidth, RepAlign::Left },
        { wordsWidth * 1.3, RepAlign::Left }, { wordsWidth * 3, RepAlign::Left },
        { wordsWidth * 3, RepAlign::Justify }, { wordsWidth * 3, RepAlign::Right },
        { wordsWidth * 3, RepAlign::Centre }, { wordsWidth / 2, RepAlign::Justify } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " twips, alignment " << c.alignment);
        // The empty property string keeps the page's font, so wordsWidth also holds inside the
        // block. The second paragraph, "end", shows that a line following an unmeasured one still
        // lands at the right height.
        const auto printed = [&](bool widthWanted) {
            target.printed.clear();
            const RepExtent size = repDrawTextBlock(target, QString(), 100, 200, c.width, 3000,
                words + QStringLiteral("\r\nend"), c.alignment, -1, false, widthWanted);
            QStringList places;
            // Text and position share one string, so a single comparison covers the breaks, the
            // order and the places.
            for (const auto& p : target.printed)
                places << QStringLiteral("%1 at %2,%3").arg(p.text).arg(p.x).arg(p.y);
            return std::pair { places, size };
        };
        const auto [measuredPlaces, measuredSize] = printed(true);
        const auto [places, size] = printed(false);
        EXPECT_EQ(places, measuredPlaces);
        EXPECT_EQ(size.height, measuredSize.height);
        // Keeps two equally short lists from passing as a match: an unbroken text and "end" give
        // two entries, a broken one at least three.
        EXPECT_GT(measuredPlaces.size(), c.width < wordsWidth ? 2 : 1);
    }
    // Left alignment can place a line without knowing its width, which right and centre alignment
    // cannot.
    const RepExtent wide = repDrawTextBlock(
        target, QString(), 0, 0, wordsWidth * 3, 3000, words, RepAlign::Left, -1, false, false);
    EXPECT_EQ(wide.width, 0) << "a line at the left of a wide box is printed unmeasured";
}

TEST_F(TextDrawing, FlagsAndExpandedParameters)
{
    repSetRenderFlags(true);
    EXPECT_TRUE(gReportState.repUsePrinterMetrics);
    // Switched off again here, because TearDown puts back only the grey flag and this one is
    // global too.
    repSetRenderFlags(false);
    EXPECT_FALSE(gReportState.repUsePrinterMetrics);

    VarStore vars;
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("Ann"));
    QString par;
    ParSet(par, QStringLiteral("subject"), QStringLiteral("Stock for [$who]"));
    // The placeholder [$who] is filled from the variables passed in; the record can be empty
    // because the text uses nothing from it.
    EXPECT_EQ(repParGetExpanded(par, QStringLiteral("subject"), RecordData{}, vars), QStringLiteral("Stock for Ann"));
    // A name the string does not hold gives an empty text.
    EXPECT_EQ(repParGetExpanded(par, QStringLiteral("missing"), RecordData{}, vars), QString());
}

} // namespace
} // namespace korva
