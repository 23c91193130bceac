/*
 * Draws or measures single report elements through repRenderElement and checks the returned
 * extents and the pixels left on a white page. Coordinates are in twips and pixels are 15 twips
 * wide, so most expected pixel positions are a twip value divided by 15. The page, the record
 * band, the slot and the rich-text positions are read from the global gReportState, which a test
 * sets before it renders. Values arrive as one string in which control characters separate colour
 * tags, table cells and rich text. Further tests cover special values and printing to a PDF.
 */
#include "report/ElementRender.h"

#include "ElementsFixture.h"
#include "base/LanguageTexts.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/PageCanvas.h"
#include "report/ElementValues.h"
#include "report/ReportScratch.h"
#include "report/ReportState.h"
#include "report/RichTextRender.h"
#include "report/TextBlocks.h"
#include "store/DbHead.h"
#include "support/Patience.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

// Props write colours as numbers with red in the lowest byte, while QRgb has it the other way
// round: 255 is this red, 16711680 this blue, 65280 this green and 12632256 this silver.
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb green = qRgb(0, 255, 0);
constexpr QRgb silver = qRgb(192, 192, 192);

// Character 7 encloses the word col that starts a colour tag. Character 8 separates the cells of a
// table value, and the plain text from the rich text in a rich-text value.
const QChar chr7(7);
const QChar chr8(8);

class ElementRenderTest : public ElementsFixture {
protected:
    // Renders the element at its designed size. Mind the order of the flags: here measure comes
    // before design, but repRenderElement takes design first and measure last.
    RepExtent render(ui::DrawTarget& target, int32_t index, int32_t x, int32_t y, const QString& value = {},
        bool measure = false, bool design = false)
    {
        const ReportElement& e = area.Elements[size_t(index)];
        return repRenderElement(target, area, index, x, y, e.Width, e.Height, value, design, measure);
    }

    // One picture in the library, "<pic>square": an 8-pixel blue square.
    void storeBlueSquarePicture()
    {
        // The square is encoded as PNG in memory and stored like any other file. It takes slot 0
        // of the library, which is also the picture drawn for a key that names none.
        QImage square(8, 8, QImage::Format_RGB32);
        square.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        square.save(&buffer, "PNG");
        gDbHead.PictureKeys[0] = QStringLiteral("<pic>square");
        gDbHead.PictureIds[0] = storeBytes(png);
        gDbHead.PictureCount = 1;
    }

    // Records drawn page by page into the band from top to bottom (twips).
    static void recordBand(int32_t top, int32_t bottom)
    {
        // The height is derived from the two edges, so a test that changes one of them afterwards
        // leaves the height as it was.
        gReportState.repDrawingRecords = true;
        gReportState.repBodyTop = top;
        gReportState.repBodyBottom = bottom;
        gReportState.repBodyHeight = bottom - top;
    }

    // The table layout of a multi-relational field showing Part records: the part's name, a
    // column of a field Part no longer has, and the row numbers; a header and a 1-pixel grid.
    QString partsTable(const char* varx)
    {
        // The column ids are 11, 99 and -3 with widths 1500, 1000 and 500, 3000 together. With
        // varx 1 the table keeps these widths; with 0 they are scaled to the element's width.
        // Cells are green and the header silver, so that fills can be counted by colour.
        return params({{"field", "3"}, {"varx", varx}, {"bkcol", "-1"}, {"ts_col_n", "3"}, {"ts_col_id0", "11"},
            {"ts_col_id1", "99"}, {"ts_col_id2", "-3"}, {"ts_col_width11", "1500"}, {"ts_col_width99", "1000"},
            {"ts_col_width-3", "500"}, {"ts_header", "1"}, {"ts_grid", "1"}, {"ts_grid_col", "0"},
            {"ts_header_colb", "12632256"}, {"ts_col_colb11", "65280"}, {"ts_col_colb99", "65280"},
            {"ts_col_colb-3", "65280"}});
    }

    // Two part rows; the second name carries a red background and white text from a colour rule.
    static QString partsValue()
    {
        // After the plain text and the table_data mark come the row count, 2, and the column
        // count, 3. Then each column follows as its width and one cell per row: 1500, Bolt, Nut,
        // then 1000, x, y, then 500 and two empty cells. That makes 4 + 3 * 3 = 13 parts. COLA
        // carries the background colour and COLB the text colour.
        const QStringList parts{QStringLiteral("Bolt, Nut"), QStringLiteral("table_data"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("1500"), QStringLiteral("Bolt"),
            QStringLiteral("Nut>COLA>255>COLB>16777215"), QStringLiteral("1000"), QStringLiteral("x"),
            QStringLiteral("y"), QStringLiteral("500"), QString(), QString()};
        return parts.join(chr8);
    }

    // The number of paragraphs sets how tall the text gets, which decides how many slots it needs.
    // The closing brace ends the RTF group opened at the start.
    static QString richValue(int paragraphs)
    {
        QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Liberation Sans;}}\\f0\\fs20 ");
        for (int i = 1; i <= paragraphs; ++i)
            rtf += QStringLiteral("Paragraph %1 runs over a few lines of the column it is printed in.\\par ").arg(i);
        return QStringLiteral("plain") + chr8 + rtf + u'}';
    }
};

TEST_F(ElementRenderTest, BackgroundBorderWithSkippedSideAndInset)
{
    const int32_t i = addElement(0,
        params({{"text", "Hello"}, {"bkcol", "255"}, {"linew", "2"}, {"bordercol", "16711680"},
            {"border_skip_part0", "1"}, {"col", "0"}}),
        3000, 900);
    QImage image = whitePage(6000, 4000);
    ui::PageCanvas canvas(image);
    // Measuring comes before any drawing on this image, so a single red pixel would show that it
    // painted.
    const RepExtent measured = render(canvas, i, 1500, 1500, {}, true);
    EXPECT_EQ(countColour(image, red), 0) << "measuring draws nothing";
    // Repeats the text block as the element should set it: moved by 2 pixels, which is 30 twips,
    // to 1530, with the size reduced by the same 30 to 2970 by 870. The element's extent then has
    // to be this text plus 30 each way.
    const RepExtent text = repDrawTextBlock(canvas, area.Elements[size_t(i)].Props, 1530, 1530, 2970, 870,
        QStringLiteral("Hello"), 0, 0, true);
    EXPECT_EQ(measured.width, text.width + 30) << "the text plus a 2-pixel inset";
    EXPECT_EQ(measured.height, text.height + 30);

    const RepExtent drawn = render(canvas, i, 1500, 1500);
    canvas.end();
    EXPECT_EQ(drawn.width, measured.width);
    EXPECT_EQ(image.pixel(150, 140), red) << "the background fills the box";
    // Counts blue pixels in a rectangle with both ends included. The box covers pixels 100 to 300
    // across and 100 to 160 down, and the strips searched lie around its edges. They stay 10
    // pixels off the corners, so the left and right sides cannot pass for the missing top.
    auto blueIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += image.pixel(x, y) == blue ? 1 : 0;
        return n;
    };
    EXPECT_GT(blueIn(110, 159, 290, 161), 0) << "bottom side";
    EXPECT_GT(blueIn(99, 110, 101, 150), 0) << "left side";
    EXPECT_GT(blueIn(299, 110, 301, 150), 0) << "right side";
    EXPECT_EQ(blueIn(110, 98, 290, 102), 0) << "the top side is left out";

    // The same background and border settings as above, now on a figure, whose shape uses them
    // itself.
    const int32_t figure = addElement(5, params({{"bkcol", "255"}, {"linew", "2"}, {"bordercol", "16711680"}}));
    QImage figureImage = whitePage(6000, 4000);
    ui::PageCanvas figureCanvas(figureImage);
    render(figureCanvas, figure, 1500, 1500);
    figureCanvas.end();
    EXPECT_EQ(figureImage.pixel(101, 101), qRgb(255, 255, 255))
        << "a figure gets neither the background box nor the border lines: its ellipse leaves the corner";
}

TEST_F(ElementRenderTest, ColourTagSetsTheRecordsColoursAndNeverReachesTheText)
{
    // The first element has no background of its own, so red can come only from the tag. The
    // second is red by its props, so the tag's -1 is seen to take that away.
    const int32_t i = addElement(2, params({{"bkcol", "-1"}, {"col", "0"}}));
    const int32_t own = addElement(2, params({{"bkcol", "255"}, {"col", "0"}}));
    const struct {
        const char* name;
        int32_t index;
        QString value;
        bool redBack;
        // The tag's two numbers are the background and then the text colour, divided by a blank.
        // In the last case the blank is missing, so the element's own colours must stay.
        bool blueText;
    } cases[] = {
        {"red back, blue text", i, QStringLiteral("12.50") + chr7 + "col" + chr7 + "255 16711680", true, true},
        {"-1 removes the element's own background", own, QStringLiteral("5") + chr7 + "col" + chr7 + "-1 0", false,
            false},
        {"without the blank it is no tag", i, QStringLiteral("7") + chr7 + "col" + chr7 + "255", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = whitePage(6000, 2000);
        ui::PageCanvas canvas(image);
        render(canvas, c.index, 300, 300, c.value);
        canvas.end();
        EXPECT_EQ(countColour(image, red) > 0, c.redBack);
        EXPECT_EQ(countColour(image, blue) > 0, c.blueText);
    }
    QImage image = whitePage(6000, 2000);
    ui::PageCanvas canvas(image);
    // Were the tag measured as part of the text, this extent would be wider than that of the bare
    // 12.50.
    const RepExtent tagged = render(canvas, i, 0, 0, QStringLiteral("12.50") + chr7 + "col" + chr7 + "255 0", true);
    const RepExtent untagged = render(canvas, i, 0, 0, QStringLiteral("12.50"), true);
    EXPECT_EQ(tagged.width, untagged.width) << "measured without the tag";
}

TEST_F(ElementRenderTest, ElementsOutsideTheRecordBandAreNotDrawn)
{
    const int32_t i = addElement(0, params({{"text", "Gone"}, {"bkcol", "255"}}), 3000, 600);
    // The band ends at 4000, so the box at 4500 lies wholly below it and reports no extent, while
    // the one at 3700 would reach 4300 and has to be cut.
    recordBand(1000, 4000);
    QImage image = whitePage(6000, 6000);
    ui::PageCanvas canvas(image);
    const RepExtent below = render(canvas, i, 0, 4500);
    EXPECT_EQ(below.width, 0);
    EXPECT_EQ(below.height, 0);
    EXPECT_EQ(countColour(image, red), 0) << "not even the background";

    render(canvas, i, 0, 3700); // cut by the band's bottom
    canvas.end();
    EXPECT_GT(countColour(image, red, 3700, 4000), 0);
    // The search starts at 4005 because 4000 / 15 is not whole: the band ends within pixel row
    // 266, and row 267, at 4005 twips, is the first one clear of it.
    EXPECT_EQ(countColour(image, red, 4005), 0) << "nothing below the band";
}

TEST_F(ElementRenderTest, StoredPicturesAndChartFrames)
{
    storeBlueSquarePicture();

    const int32_t image = addElement(4, params({{"static_image", "<pic>square"}}), 1500, 1500);
    const int32_t unknown = addElement(4, params({{"static_image", "<pic>gone"}}), 1500, 1500);
    const int32_t backed = addElement(0, params({{"pic", "<pic>square"}, {"picsize", "1"}, {"picscx", "50"},
        {"picscy", "50"}}), 1500, 600);
    const int32_t chart = addElement(6, {}, 1500, 900);
    // The band ends at 3000, so the image drawn at 2250 has 750 of its 1500 twips left on the
    // page.
    recordBand(0, 3000);
    QImage page = whitePage(9000, 4000);
    {
        ui::PageCanvas canvas(page);
        render(canvas, image, 0, 2250);
        render(canvas, unknown, 3000, 0);
        render(canvas, backed, 6000, 0);
        render(canvas, chart, 3000, 2000);
    }
    // 750 twips are 50 rows and 1500 twips are 100 columns. The whole picture is squeezed into
    // that part, not cut. The other pictures end by 1500 and add nothing to this count.
    EXPECT_EQ(countColour(page, blue, 2250, 3000), 50 * 100) << "squeezed into the part on the page";
    EXPECT_EQ(countColour(page, blue, 3000), 0);
    EXPECT_EQ(page.pixel(250, 50), blue) << "a key naming no picture draws the first picture";
    // The box begins at pixel 400 and is 100 by 40 pixels, so this point lies far outside a single
    // copy of the 8-pixel picture at its corner.
    EXPECT_EQ(page.pixel(450, 30), blue) << "a picture filling the background";
    EXPECT_EQ(countColour(page, qRgb(0, 0, 0), 1900, 3000), 0) << "a chart without data prints nothing";

    QImage designed = whitePage(4000, 2000);
    {
        ui::PageCanvas canvas(designed);
        render(canvas, chart, 300, 300, {}, false, true);
    }
    EXPECT_GT(countColour(designed, qRgb(0, 0, 0), 300, 510), 0) << "the designer shows the chart's caption";
}

TEST_F(ElementRenderTest, ABackgroundPictureAtAHugeScaleFillsTheBoxWithoutATileOfThatSize)
{
    // A stored style's scale is not bounded: drawing may not make a picture of the scaled size.
    storeBlueSquarePicture();
    // The scale still fits into 32 bits, but multiplied by the picture's 8 pixels it no longer
    // does.
    const int32_t backed = addElement(0, params({{"pic", "<pic>square"}, {"picsize", "1"}, {"picscx", "1000000000"},
        {"picscy", "1000000000"}}), 1500, 600);
    recordBand(0, 3000);
    QImage page = whitePage(3000, 1500);
    {
        ui::PageCanvas canvas(page);
        render(canvas, backed, 0, 0);
    }
    EXPECT_EQ(page.pixel(50, 20), blue) << "the box shows the corner of the enlarged picture";
}

TEST_F(ElementRenderTest, OnlyImageAndFileFieldsTakeTheirValueForAStoredFile)
{
    QString fileValue;
    ParSet(fileValue, QStringLiteral("file_id"), QStringLiteral("4"));
    ParSet(fileValue, QStringLiteral("file_addedfrom"), QStringLiteral("photo.png"));
    const int32_t text = addElement(1, params({{"field", "1"}, {"bkcol", "-1"}}));
    const int32_t picture = addElement(1, params({{"field", "2"}, {"bkcol", "-1"}}));
    QImage page = whitePage(4000, 2000);
    ui::PageCanvas canvas(page);
    // This call only measures, so it leaves no black on the page that the count below could
    // mistake for text from the image field.
    EXPECT_GT(render(canvas, text, 0, 0, fileValue, true).width, 0) << "a text field prints it as text";
    render(canvas, picture, 0, 900, fileValue);
    canvas.end();
    EXPECT_EQ(countColour(page, qRgb(0, 0, 0), 900), 0) << "an image field prints no text";
}

TEST_F(ElementRenderTest, SpecialValues)
{
    // Pages are counted from 0, so page 1 is shown as 2. The slot tables give this page the first
    // record 5 and five records: spec 12 shows 5 + 1 = 6, spec 11 shows 5, and spec 13 shows the
    // last record, 5 + 5 = 10.
    gReportState.repCurPage = 1;
    gReportState.repPageCount = 10;
    gRepRecCount = 10;
    gReportState.repCurRecordNo = 7;
    gReportState.repColFirst = {0, 5};
    gReportState.repColRecCount = {5, 5};
    // The word between page and page count comes from the language texts, so the expected strings
    // hold for whichever language is loaded.
    const QString of = txGetText(1507, 0);
    ASSERT_FALSE(of.isEmpty());
    const struct {
        const char* spec;
        QString text;
    } cases[] = {
        {"0", QStringLiteral("Fixed")},
        {"1", QStringLiteral("2 ") + of + QStringLiteral(" 10")},
        {"2", QStringLiteral("2")},
        {"3", QStringLiteral("10")},
        {"5", QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)},
        {"7", QStringLiteral("10")},
        {"8", QString()},
        {"9", QStringLiteral("7")},
        {"10", QStringLiteral("2")},
        {"11", QStringLiteral("5")},
        {"12", QStringLiteral("6")},
        {"13", QStringLiteral("10")},
        {"14", QStringLiteral("expanded")},
        {"2.5", QString()},
        {"15", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        ReportElement element;
        element.Kind = 3;
        // The fixed text, the name and the expanded value all differ, so the result tells which
        // source was read: spec 0 takes spectext and spec 14 the value passed in.
        element.Props = params({{"spec", c.spec}, {"spectext", "Fixed"}, {"specname", "edition"}});
        EXPECT_EQ(repSpecialValueText(element, QStringLiteral("expanded")), c.text);
    }
    gReportState.repCurPage = 2;
    ReportElement pageOf;
    pageOf.Props = params({{"spec", "1"}});
    EXPECT_EQ(repSpecialValueText(pageOf, {}), QStringLiteral("3 ") + of + QStringLiteral(" 10"));
    gReportState.repCurPage = 9;
    ReportElement last;
    last.Props = params({{"spec", "12"}});
    // The tables have two entries and page 9 is beyond them, so the first record counts as 0 and
    // is shown as 0 + 1.
    EXPECT_EQ(repSpecialValueText(last, {}), QStringLiteral("1")) << "a page past the slot tables";
}

TEST_F(ElementRenderTest, RelationalTableSizesFollowItsColumns)
{
    const int32_t fixed = addElement(1, partsTable("1"), 9000, 600);
    // 6090 is twice the table's 3045 twips. The columns double to 6000, but the three grid widths
    // stay at 15 each, which gives 6045.
    const int32_t scaled = addElement(1, partsTable("0"), 6090, 600);
    QImage image = whitePage(10000, 4000);
    ui::PageCanvas canvas(image);
    const RepExtent own = render(canvas, fixed, 0, 0, partsValue(), true);
    EXPECT_EQ(own.width, 1500 + 1000 + 500 + 3 * 15) << "the designed widths and one grid width a column";
    EXPECT_GT(own.height, 3 * canvas.TextHeight() - 1) << "a header and two rows";
    // Rendering may change varx only for its own duration: a value left behind would alter the
    // layout of the next record.
    EXPECT_EQ(ParGet(area.Elements[size_t(fixed)].Props, QStringLiteral("varx")), QStringLiteral("1"))
        << "put back";
    EXPECT_EQ(render(canvas, scaled, 0, 0, partsValue(), true).width, 2 * 3000 + 3 * 15)
        << "the columns share the element's width";

    // The layout is renewed and its header switched off, so that a value without table_data leaves
    // nothing that has a height. The columns still count for the width until ts_header_hide is set
    // as well.
    area.Elements[size_t(scaled)].Props = partsTable("0");
    ParSet(area.Elements[size_t(scaled)].Props, QStringLiteral("ts_header"), QStringLiteral("0"));
    const RepExtent empty = render(canvas, scaled, 0, 0, QStringLiteral("nothing related"), true);
    EXPECT_EQ(empty.width, 2 * 3000 + 3 * 15) << "a table without rows is as wide as its columns";
    EXPECT_EQ(empty.height, 0);
    ParSet(area.Elements[size_t(scaled)].Props, QStringLiteral("ts_header_hide"), QStringLiteral("1"));
    const RepExtent hidden = render(canvas, scaled, 0, 0, {}, true);
    EXPECT_EQ(hidden.width, 0);
    EXPECT_EQ(hidden.height, 0);
}

TEST_F(ElementRenderTest, RelationalTableDrawsNoMoreRowsThanItsTextHoldsCellsFor)
{
    const int32_t i = addElement(1, partsTable("1"), 9000, 600);
    QImage image = whitePage(10000, 4000);
    ui::PageCanvas canvas(image);
    const RepExtent held = render(canvas, i, 0, 0, partsValue(), true);
    // A damaged row count: the text still holds the cells of two rows in each of three columns.
    QStringList parts = partsValue().split(chr8);
    // Part 2 is the row count. The rows drawn have to be limited by the cells that are there, or
    // reading would run past the end of the parts.
    parts[2] = QStringLiteral("5000");
    EXPECT_EQ(render(canvas, i, 0, 0, parts.join(chr8), true).height, held.height);
}

TEST_F(ElementRenderTest, RelationalTableFillsCellsAndIsCutAtTheRecordBand)
{
    // 3045 is exactly the three columns and their grid widths.
    const int32_t i = addElement(1, partsTable("1"), 3045, 600);
    QImage whole = whitePage(4000, 3000);
    {
        ui::PageCanvas canvas(whole);
        render(canvas, i, 0, 0, partsValue());
    }
    EXPECT_GT(countColour(whole, silver), 0) << "the header row";
    EXPECT_GT(countColour(whole, green), 0) << "the column colour";
    EXPECT_GT(countColour(whole, red), 0) << "the colour rule's background";

    // The band ends inside the second data row: its fills stop at the band.
    int lastRow = 0;
    for (int y = 0; y < whole.height(); ++y)
        if (whole.pixel(50, y) == red)
            lastRow = y;
    // Pixel 50 is 750 twips, inside the 1500 wide name column, where only the second row is red.
    // lastRow is therefore that cell's lowest red line, and a band ending 3 pixels higher cuts
    // through the cell. The search must have found something, or the band's bottom would be
    // negative.
    ASSERT_GT(lastRow, 0);
    const int32_t bandBottom = (lastRow - 3) * 15;
    recordBand(0, bandBottom + 300);
    // Only the bottom is moved back, so the band's height stays 300 twips larger than its edges
    // say.
    gReportState.repBodyBottom = bandBottom;
    QImage cut = whitePage(4000, 3000);
    {
        ui::PageCanvas canvas(cut);
        render(canvas, i, 0, 0, partsValue());
    }
    EXPECT_GT(countColour(cut, green, 0, bandBottom), 0);
    // One pixel of 15 twips is allowed for, so a fill that ends on the band's last pixel row does
    // not count.
    EXPECT_EQ(countColour(cut, green, bandBottom + 15), 0) << "no fill below the band";
    EXPECT_EQ(countColour(cut, red, bandBottom + 15), 0);
}

TEST_F(ElementRenderTest, PrintsToPdf)
{
    const int32_t text = addElement(0, params({{"text", "Hello report"}, {"bkcol", "-1"}}), 4000, 400);
    const int32_t field = addElement(1, params({{"field", "1"}, {"bkcol", "-1"}}), 4000, 400);
    const int32_t page = addElement(3, params({{"spec", "1"}, {"bkcol", "-1"}}), 4000, 400);
    const int32_t table = addElement(1, partsTable("1"), 4000, 400);
    // Page 2, counted from 0, is what prints as 3 of 10 below.
    gReportState.repCurPage = 2;
    gReportState.repPageCount = 10;
    const QString path = tempPath(QStringLiteral("elements.pdf"));
    {
        // The block closes the canvas and then the writer, so the file is complete before its size
        // is read and another program opens it.
        QPdfWriter pdf(path);
        ui::PageCanvas canvas(pdf);
        ASSERT_TRUE(canvas.isActive());
        render(canvas, text, 1440, 1440);
        render(canvas, field, 1440, 2000, QStringLiteral("Widget"));
        render(canvas, page, 1440, 2600);
        render(canvas, table, 1440, 3200, partsValue());
        EXPECT_TRUE(canvas.end());
    }
    ASSERT_GT(QFileInfo(path).size(), 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool the file has still been written and found not to be empty; just the check
    // of its text is skipped.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    // The last argument, a dash, sends the extracted text to standard output, where it is read
    // back.
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(eventWaitMs));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList expectedTexts{QStringLiteral("Hello report"), QStringLiteral("Widget"),
        QStringLiteral("3 ") + txGetText(1507, 0) + QStringLiteral(" 10"), QStringLiteral("Part name"),
        QStringLiteral("Bolt"), QStringLiteral("Nut"), QStringLiteral("?")};
    for (const QString& expected : expectedTexts)
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << " in\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral(">COLA>"))) << "colour rules never reach the text";
}

TEST_F(ElementRenderTest, RichTextContinuesOnTheNextSlotWhicheverIsDrawnFirst)
{
    const int32_t i = addElement(1, params({{"field", "4"}, {"bkcol", "-1"}}), 3000, 8000);
    const QString value = richValue(20);
    recordBand(1000, 4000);
    const int32_t firstTop = 1200;
    // Neighbouring slots share an overlap, so each slot moves the text up by the band's height
    // less that overlap. With 300 twips of overlap that is 3000 - 300 = 2700, and slot 1 starts
    // the element at 1200 - 2700 = -1500.
    const int32_t slice = gReportState.repBodyHeight - reportSliceOverlap;
    // Draws one slot of the same record. The slot number goes into both the column and the slice
    // index, and the element's top is moved up by that many slices, as pagination would place it.
    auto drawSlot = [&](QImage& image, int32_t slot) {
        gReportState.repCurColumn = slot;
        gReportState.repSliceIndex = slot;
        gReportState.repRecordSplit = true;
        ui::PageCanvas canvas(image);
        render(canvas, i, 0, firstTop - slice * slot, value);
    };
    // The positions are kept per slot and element index: lastpos0_ holds the character at which
    // slot 0 stopped, and slot 1 carries on from there.
    const QString firstKey = QStringLiteral("lastpos0_") + QString::number(i);
    const QString secondKey = QStringLiteral("lastpos1_") + QString::number(i);

    // Page by page.
    QImage first = whitePage(4000, 5000);
    QImage second = whitePage(4000, 5000);
    drawSlot(first, 0);
    drawSlot(second, 1);
    // Both positions are read before repRichTextPos is cleared for the next part.
    const int32_t afterFirst = ParGetNum(gReportState.repRichTextPos, firstKey);
    const int32_t afterSecond = ParGetNum(gReportState.repRichTextPos, secondKey);

    // The second slot shown on its own.
    gReportState.repRichTextPos.clear();
    QImage alone = whitePage(4000, 5000);
    // With no position noted for slot 0, the renderer has to work out by itself where that slot
    // ended before it can draw this one.
    drawSlot(alone, 1);
    EXPECT_EQ(ParGetNum(gReportState.repRichTextPos, secondKey), afterSecond);
    EXPECT_EQ(alone, second) << "the same text as when reached page by page";

    // This is the box the renderer itself uses, still filled with the text of the last drawing, so
    // the fit can be worked out again without loading the value.
    richtext::RichTextBox& box = repRichTextScratch();
    QImage probe = whitePage(4000, 5000);
    ui::PageCanvas canvas(probe);
    // In the first slot the text starts at 1200, so its room is the band's bottom less the overlap
    // and less 1200, not a full slice.
    EXPECT_EQ(afterFirst,
        rtfFitRange(box, canvas, 3000, gReportState.repBodyBottom - reportSliceOverlap - firstTop, 0));
    EXPECT_GT(afterFirst, 0);
    EXPECT_GT(afterSecond, afterFirst);
    // A text document counts one closing separator beyond its text, hence the - 1.
    EXPECT_LT(afterSecond, box.document()->characterCount() - 1) << "the text runs on to a third slot";

    // A position that pagination noted wins.
    gReportState.repRichTextPos.clear();
    ParSet(gReportState.repRichTextPos, firstKey, QStringLiteral("40"));
    QImage noted = whitePage(4000, 5000);
    // Slot 0 is noted as ending at 40, so slot 1 has to start there instead of at the position it
    // would work out. Being a later slot, it has the full slice as its room.
    drawSlot(noted, 1);
    EXPECT_EQ(ParGetNum(gReportState.repRichTextPos, secondKey), rtfFitRange(box, canvas, 3000, slice, 40));
}

TEST_F(ElementRenderTest, RichTextHeights)
{
    const int32_t i = addElement(1, params({{"field", "4"}, {"vary", "1"}}), 3000, 500);
    const QString value = richValue(6);
    QImage image = whitePage(4000, 4000);
    ui::PageCanvas canvas(image);
    const int32_t needed = render(canvas, i, 0, 0, value, true).height;
    EXPECT_GT(needed, 500);
    // Half of the needed height means the text takes two pages, and each adds one overlap to the
    // height.
    gReportState.repAvailHeight = needed / 2;
    EXPECT_EQ(render(canvas, i, 0, 0, value, true).height, needed + 2 * reportSliceOverlap)
        << "300 twips more for every page's worth";
    // Both flags are on, measure and design, and the value is empty: the designer has no record to
    // show.
    EXPECT_EQ(render(canvas, i, 0, 0, {}, true, true).height, 300) << "the designer's one line";
    // Without vary the text no longer sets the height, however long it is.
    ParSet(area.Elements[size_t(i)].Props, QStringLiteral("vary"), QString());
    EXPECT_EQ(render(canvas, i, 0, 0, value, true).height, 500) << "the element's own height";
}

} // namespace
} // namespace korva::testing
