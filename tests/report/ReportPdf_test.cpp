// A report with an element of every kind over a folder of records, prepared, paginated and printed
// to a PDF file page by page, as the print dialog prints it; the file is read back with the PDF
// tools, and its first pages are turned into pictures beside the test's screenshots.
#include "ReportPdfPrint.h"

#include "common/ParamString.h"
#include "report/ReportElements.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NewObjects.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Fills a new database with sixty records and a report style, prints the style to a PDF and checks
// the words that the PDF tools find in it. Both tests run the same chain, and its order matters:
// resolve the record set, narrow it to one record type, prepare the style, build the values, then
// paginate and print. The steps pass their results on through globals such as gReportState, so
// page counts and record tops are read after printing. Where pdftotext is not installed, a test
// ends as skipped once the printing itself has been checked.
constexpr int reportPdfRecords = 60;

class ReportPdf : public testing::DatabaseFixture {
protected:
    ReportPdf()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // A text field "Item" on the first record type, and a folder of records.
        FormDef& form = formAt(0);
        // The new element takes the position just past the old ones. ElementCount is kept apart
        // from Elements, so it is raised by hand to take the element in.
        const int16_t at = form.ElementCount;
        neInitElement(0, at, ElText);
        form.ElementCount = int16_t(at + 1);
        form.Elements[size_t(at)].Name = QStringLiteral("Item");
        itemField = form.Elements[size_t(at)].Id;
        // Runs once the field has its name and id, and before records that use the field are
        // added.
        ieRebuildFieldCache();
        const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        for (int i = 1; i <= reportPdfRecords; ++i)
            addListedRecordOfForm(stock, form.Id, {{itemField, QStringLiteral("Item %1").arg(i)}});
        // The record set is a text that names the folder by number; repResolveRecordSet turns it
        // into records in each test.
        recordSet = QStringLiteral("9 F ") + QString::number(stock);
        repCreateReportStyle(form.Id, QStringLiteral("Every kind"));
        // The style just created is taken to be the last one in the database.
        styleIndex = gDatabase.reportStyleCount - 1;
    }

    // The style stores area ids, not positions, so the id is looked up first. The slot must have
    // an area: a lookup that finds none would give no usable index.
    ReportArea& slot(int s)
    {
        return gDatabase
            .reportAreas[size_t(repAreaIndex(gDatabase.reportStyles[size_t(styleIndex)].AreaIds[size_t(s)]))];
    }

    // A new element of the kind in the area's slot at (left, top), width x height, with the properties.
    void add(int s, int16_t kind, int32_t left, int32_t top, int32_t width, int32_t height,
        std::initializer_list<std::pair<const char*, const char*>> props)
    {
        ReportArea& area = slot(s);
        // Appending can move the elements in memory, so the reference to the new one is taken
        // afterwards, by index.
        const int32_t i = repAppendElement(area);
        // A failed ASSERT leaves add() but not the test that called it; the test goes on and is
        // reported as failed.
        ASSERT_GE(i, 0);
        ReportElement& e = area.Elements[size_t(i)];
        e.Kind = kind;
        e.Left = left;
        e.Top = top;
        e.Width = width;
        e.Height = height;
        for (const auto& [key, value] : props)
            ParSet(e.Props, QString::fromUtf8(key), QString::fromUtf8(value));
    }

    int32_t itemField = 0;
    QString recordSet;
    int32_t styleIndex = 0;
};

TEST_F(ReportPdf, EveryElementKindPrintsToPagesOfAPdfFile)
{
    // Drops the elements the new style came with, so that the page holds just those added below.
    // The list and its count are cleared together to stay in step.
    for (int s = 0; s < reportStyleSlots; ++s) {
        slot(s).Elements.clear();
        slot(s).ElementCount = 0;
    }
    const QString field = QString::number(itemField);
    // The tallest element below is 600 twips, so each record's row fits in 700.
    slot(RepSlot::Record).Height = 700;
    add(RepSlot::Record, 0, 0, 0, 1200, 300, {{"text", "Article:"}});
    // The bytes from toLatin1() live until the end of this statement, long enough for add() to
    // copy them into the properties.
    add(RepSlot::Record, 1, 1300, 0, 2500, 300, {{"field", field.toLatin1().constData()}});
    add(RepSlot::Record, 2, 4000, 0, 1000, 300, {});
    add(RepSlot::Record, 3, 5200, 0, 1500, 300, {{"spec", "9"}});
    add(RepSlot::Record, 4, 6800, 0, 400, 400, {{"static_image", "404"}});
    add(RepSlot::Record, 5, 7400, 0, 600, 400, {{"fig_i", "1"}, {"bkcol", "16776960"}});
    // The elements of kinds 0 to 6 stand side by side without overlapping; this last one ends at
    // 8200 + 900 = 9100 twips. Several of them have no check of their own below and just have to
    // get through printing.
    add(RepSlot::Record, 6, 8200, 0, 900, 600, {});
    slot(RepSlot::PageTop).Height = 600;
    add(RepSlot::PageTop, 0, 0, 100, 4000, 300, {{"text", "Stock list"}});
    slot(RepSlot::PageBottom).Height = 500;
    // Gives the "1 of N" text looked for below.
    add(RepSlot::PageBottom, 3, 0, 100, 3000, 300, {{"spec", "1"}});
    slot(RepSlot::Title).Height = 800;
    add(RepSlot::Title, 0, 0, 100, 6000, 400, {{"text", "Stock of the warehouse"}});
    // The title prints the spectext, "Spring count", for this element.
    add(RepSlot::Title, 3, 0, 500, 6000, 300, {{"spec", "0"}, {"spectext", "Spring count"}});
    slot(RepSlot::Summary).Height = 500;
    add(RepSlot::Summary, 3, 0, 100, 4000, 300, {{"spec", "7"}});

    repResolveRecordSet(recordSet, gReportState.repContextRecord);
    repSelectRecordType(formAt(0).Id);
    ASSERT_EQ(gRepRecCount, reportPdfRecords);
    repPrepareStyle(styleIndex);
    repBuildValues(false);

    const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("every-kind.pdf"));
    // 60 x 700 = 42000 twips, while an A4 page is about 16838 high. A file that could not be
    // written gives -1 and fails here too.
    ASSERT_GE(testing::printReportToPdf(file, 600), 2) << "60 records of 700 twips fill more than one page";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";
    // The \b keeps a count of 3 from matching 30 pages.
    EXPECT_TRUE(
        testing::pdfToolOutput(QStringLiteral("pdfinfo"), { file })
            .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(gReportState.repPageCount))));
    // The final "-" sends the text to standard output, which is what pdfToolOutput reads.
    const QString text = testing::pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // The space after "Item 1 " keeps Item 10 to Item 19 from matching. In "%1 of %1" a single
    // arg() fills both places, giving the last page's number.
    for (const QString& expected : {QStringLiteral("Stock of the warehouse"), QStringLiteral("Spring count"),
             QStringLiteral("Stock list"), QStringLiteral("Article:"), QStringLiteral("Item 1 "),
             QStringLiteral("Item 60"), QStringLiteral("1 of %1").arg(gReportState.repPageCount),
             QStringLiteral("%1 of %1").arg(gReportState.repPageCount)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // pdftotext ends each page with a form feed. Skipping empty parts drops the piece after the
    // final one, so last() is the last printed page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Stock of the warehouse")));
    EXPECT_TRUE(pages.last().contains(QString::number(reportPdfRecords))) << "the summary counts the records";
    // The layout mode may stretch the gap between two words.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Stock\\s+list"))), gReportState.repPageCount)
        << "the top of every page";

    // pdftoppm does not create the folder it writes to. The pictures are for looking at; no check
    // reads them.
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    testing::pdfToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
        QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), file,
        QStringLiteral(KORVA_SCREENSHOT_DIR "/every-kind")});
}

// The words pdftotext finds on the first page, with their boxes in twips from the page's corner.
struct PdfWord {
    QString text;
    // The lower edge is not kept, as no check needs it.
    double left, top, right;
};

// pdftotext gives boxes in points, 72 to the inch, and a twip is a twentieth of a point: an xMin
// of 72 becomes 1440. Output without words, as from a failed run, gives an empty list.
std::vector<PdfWord> firstPageWords(const QString& file)
{
    const QString html = testing::pdfToolOutput(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
            QStringLiteral("1"), file, QStringLiteral("-") });
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    // Groups 1 to 3 are left, top and right, group 4 is the word; yMax is matched but not
    // captured.
    for (const QRegularExpressionMatch& m : word.globalMatch(html))
        words.push_back({ m.captured(4), m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20,
            m.captured(3).toDouble() * 20 });
    return words;
}

// Cells that wrap, stop at their height and align left, right and centred print their words where
// measuring put them, record after record.
TEST_F(ReportPdf, WrappedClippedAndAlignedCellsPrintWhereTheyWereMeasured)
{
    // Heights are zeroed as well, so that the record area alone is given a height in this test.
    for (int s = 0; s < reportStyleSlots; ++s) {
        slot(s).Elements.clear();
        slot(s).ElementCount = 0;
        slot(s).Height = 0;
    }
    // Held in a variable because two add() calls below take a pointer into it.
    const QByteArray field = QString::number(itemField).toLatin1();
    slot(RepSlot::Record).Height = 1300;
    // Too narrow for its four words on one line but 1200 high, so it wraps with room to spare. The
    // next cell has the same width and a quarter of the height, and has to cut its text.
    add(RepSlot::Record, 0, 0, 0, 900, 1200, { { "text", "north south east west" } });
    add(RepSlot::Record, 0, 1000, 0, 900, 300, { { "text", "upper lower middle" } });
    add(RepSlot::Record, 1, 2000, 0, 2500, 300, { { "field", field.constData() }, { "talign", "1" } });
    add(RepSlot::Record, 0, 4600, 0, 2500, 300, { { "text", "centred" }, { "talign", "2" } });
    add(RepSlot::Record, 1, 7200, 0, 1800, 300, { { "field", field.constData() } });

    repResolveRecordSet(recordSet, gReportState.repContextRecord);
    repSelectRecordType(formAt(0).Id);
    repPrepareStyle(styleIndex);
    repBuildValues(false);
    const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("aligned.pdf"));
    ASSERT_GE(testing::printReportToPdf(file, 600), 1);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";

    // Word boxes are measured from the page's corner and cells from the margin, so the margin is
    // added to each expected position.
    const double left = ParGet(gRepStyle.Options, QStringLiteral("margin0")).toDouble();
    // Record tops count from the top of the body. The second record's top closes the band in which
    // the first one's words are sought.
    const double firstTop = gReportState.repBodyTop + gReportState.repRecTops[0];
    const double secondTop = gReportState.repBodyTop + gReportState.repRecTops[1];
    // The words of the first record that begin inside [from, to) of the area, in print order.
    const std::vector<PdfWord> words = firstPageWords(file);
    // The window is moved 40 twips up and 20 left, so a word starting slightly before its cell
    // still counts. Both ends move alike, so neighbouring ranges do not share a word.
    const auto cell = [&](double from, double to) {
        std::vector<PdfWord> found;
        for (const PdfWord& w : words)
            if (w.top >= firstTop - 40 && w.top < secondTop - 40 && w.left >= left + from - 20
                && w.left < left + to - 20)
                found.push_back(w);
        return found;
    };
    // pdftotext reports "Item 1" as two words; joining them with a space gives the text back.
    const auto texts = [](const std::vector<PdfWord>& found) {
        QStringList list;
        for (const PdfWord& w : found)
            list << w.text;
        return list.join(QLatin1Char(' ')).toStdString();
    };
    constexpr double slack = 30; // twips: a glyph's side bearing, rounding to the device's pixels

    const std::vector<PdfWord> wrapped = cell(0, 1000);
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(texts(wrapped), "north south east west");
    EXPECT_LT(wrapped.front().top, wrapped.back().top) << "the cell is four words over more than one line";
    for (const PdfWord& w : wrapped)
        EXPECT_LE(w.right, left + 900 + slack) << w.text.toStdString();

    EXPECT_EQ(texts(cell(1000, 2000)), "upper\u2026")
        << "the lines below the cell's height are not printed; the last one shown says the text goes on";

    const std::vector<PdfWord> right = cell(2000, 4500);
    ASSERT_EQ(texts(right), "Item 1");
    // The last word, "1", carries the right edge of the text, which belongs at 2000 + 2500 = 4500.
    EXPECT_NEAR(right.back().right, left + 4500, slack);

    const std::vector<PdfWord> centred = cell(4600, 7100);
    ASSERT_EQ(texts(centred), "centred");
    // A single word, so its middle is the middle of the text: 4600 + 2500 / 2 = 5850 from the
    // margin.
    EXPECT_NEAR((centred.front().left + centred.front().right) / 2, left + 4600 + 1250, slack);

    // The same field as the right-aligned cell but without talign, so it starts at the cell's left
    // edge.
    const std::vector<PdfWord> plain = cell(7200, 9000);
    ASSERT_EQ(texts(plain), "Item 1");
    EXPECT_NEAR(plain.front().left, left + 7200, slack);

    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    testing::pdfToolOutput(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), file,
            QStringLiteral(KORVA_SCREENSHOT_DIR "/aligned-cells") });
}

} // namespace
} // namespace korva
