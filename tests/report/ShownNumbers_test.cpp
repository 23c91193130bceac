// A number is never shown cut to a start of its digits, which a reader would take for the value:
// a number in a box too narrow for it is drawn whole (in a font shrunk down to a floor) or, where
// even that does not fit, plainly marked as not shown ("###"). Places covered (one row each in
// `places`):
// - a report's text block on a drawing target: the text of every report element (field values,
//   formulas and the group sums, special values such as counts and dates), as the print preview,
//   the on-screen report, relational-table cells and printed table views draw it;
// - a report printed to a PDF file as the print dialog prints it, read back with pdftotext;
// - the line a grid cell shows (table views, result lists, the record window's grids).
// Numbers (rows of `numbers`): a group total, a negative count with group separators, a date and
// a date with its time. Each is shown in a box wider than it (whole, its own font), in one 85 % of
// its width (whole, a smaller font) and in one half its width (marked), in every place. A text that
// holds a number and ends in an ellipsis ends it before the number, not inside it.
#include "ReportPdfPrint.h"

#include "common/NumberFit.h"
#include "platform/grid/CellLine.h"
#include "report/RecordingTarget.h"
#include "report/ReportElements.h"
#include "report/ReportPipeline.h"
#include "report/ReportVars.h"
#include "report/TextBlocks.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFontMetricsF>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace korva {
namespace {

using testing::params;

constexpr char tenPoints[] = "0\r0\rLiberation Sans\r10";

// What a place showed of a number: the text, and its font size as a share of the cell's own
// (0 where the place cannot tell).
struct Shown {
    QString text;
    double scale = 0;
};

class ShownNumbers : public testing::DatabaseFixture {
protected:
    ShownNumbers()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        const int32_t folder = addFolder(mainFolderId, QStringLiteral("Totals"));
        addListedRecordOfForm(folder, formAt(0).Id, {});
        recordSet = QStringLiteral("9 F ") + QString::number(folder);
        repCreateReportStyle(formAt(0).Id, QStringLiteral("Totals"));
        styleIndex = gDatabase.reportStyleCount - 1;
    }

    void TearDown() override
    {
        repResetRunState();
        DatabaseFixture::TearDown();
    }

    ReportArea& slot(int s)
    {
        return gDatabase
            .reportAreas[size_t(repAreaIndex(gDatabase.reportStyles[size_t(styleIndex)].AreaIds[size_t(s)]))];
    }

    // The number in a text block share of its own width wide, on the recording target.
    static Shown inTextBlock(const QString& number, double share)
    {
        repResetRunState();
        testing::RecordingTarget target;
        const QString props = params({{"linespace", "1"}, {"font", tenPoints}});
        const double own = repDrawTextBlock(target, props + params({{"varx", "1"}}), 0, 0, 100000, 240, number,
            RepAlign::Right, -1, true).width;
        repDrawTextBlock(target, props, 0, 0, std::ceil(own * share), 240, number, RepAlign::Right, -1, false);
        if (target.printed.empty())
            return {};
        return {target.printedTexts().join(QString()), target.printed.front().pointSize / 10};
    }

    // The number as the only element of the report's title, share of its own width wide, printed
    // to a PDF file.
    Shown inPdf(const QString& number, double share)
    {
        for (int s = 0; s < reportStyleSlots; ++s) {
            slot(s).Elements.clear();
            slot(s).ElementCount = 0;
            slot(s).Height = 0;
        }
        const QString props = params({{"text", number.toUtf8().constData()}, {"font", tenPoints}, {"talign", "1"}});
        const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("shown-number.pdf"));
        double own = 0;
        {
            QPdfWriter scratch(QDir(testing::tempDir()).filePath(QStringLiteral("measure.pdf")));
            scratch.setResolution(600);
            ui::PageCanvas canvas(scratch);
            own = repDrawTextBlock(canvas, props + params({{"varx", "1"}}), 0, 0, 100000, 400, number,
                RepAlign::Right, -1, true).width;
        }
        ReportArea& title = slot(RepSlot::Title);
        title.Height = 600;
        const int32_t i = repAppendElement(title);
        ReportElement& e = title.Elements[size_t(i)];
        e.Kind = RepStaticText;
        e.Left = 1000;
        e.Top = 100;
        e.Width = int32_t(std::ceil(own * share));
        e.Height = 400;
        e.Props = props;
        repResolveRecordSet(recordSet, gReportState.repContextRecord);
        repSelectRecordType(formAt(0).Id);
        repPrepareStyle(styleIndex);
        repBuildValues(false);
        if (testing::printReportToPdf(file, 600) < 1)
            return {QStringLiteral("(no PDF written)")};
        const QString shown = testing::pdfToolOutput(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), file,
                QStringLiteral("-")});
        if (number == QLatin1String("250680.50") && share < 1) {
            QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
            testing::pdfToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                QStringLiteral("150"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                QStringLiteral("0"), QStringLiteral("-W"), QStringLiteral("500"), QStringLiteral("-H"),
                QStringLiteral("220"), file,
                QStringLiteral(KORVA_SCREENSHOT_DIR "/shown-number-") + (share > 0.6 ? u"shrunk" : u"marked")});
        }
        return {shown.simplified()};
    }

    // The line a grid cell share of the number's own width wide shows of it.
    static Shown inGridCell(const QString& number, double share)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(10);
        const double own = QFontMetricsF(font).horizontalAdvance(number);
        const grid::CellLine line = grid::cellLine(number, false, font, int(std::ceil(own * share)));
        return {line.text, line.font.pointSizeF() / 10};
    }

    QString recordSet;
    int32_t styleIndex = 0;
};

TEST_F(ShownNumbers, ANumberTooWideForItsCellIsShownWholeOrMarkedNeverCut)
{
    const bool pdfTools = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const struct {
        const char* name;
        std::function<Shown(const QString&, double)> show;
        bool available;
    } places[] = {
        {"report text block", &ShownNumbers::inTextBlock, true},
        {"report printed to PDF", [this](const QString& n, double s) { return inPdf(n, s); }, pdfTools},
        {"grid cell", &ShownNumbers::inGridCell, true},
    };
    const char* numbers[] = {"250680.50", "-1,234,567", "2026-12-28", "28.12.2026 10:30"};
    const struct {
        const char* name;
        double share;
        bool whole;
    } boxes[] = {
        {"wider than the number", 1.2, true},
        {"85 % of the number", 0.85, true},
        {"half the number", 0.5, false},
    };
    for (const auto& place : places) {
        if (!place.available)
            continue;
        for (const char* n : numbers) {
            const QString number = QString::fromUtf8(n);
            ASSERT_TRUE(readsAsNumber(number)) << n;
            for (const auto& box : boxes) {
                SCOPED_TRACE(std::string(place.name) + ", " + n + ", " + box.name);
                const Shown shown = place.show(number, box.share);
                if (box.whole) {
                    EXPECT_EQ(shown.text, number) << "whole";
                    if (shown.scale > 0 && box.share < 1) {
                        EXPECT_LT(shown.scale, 1) << "in a smaller font";
                        EXPECT_GE(shown.scale, numberShrinkFloor);
                    }
                } else {
                    EXPECT_FALSE(shown.text.isEmpty());
                    EXPECT_EQ(shown.text, QString(shown.text.size(), u'#')) << "marked as not shown";
                }
            }
        }
        EXPECT_EQ(place.show(QStringLiteral("Total 250680.50"), 0.7).text, QStringLiteral("Total\u2026"))
            << place.name << ": a text with a number";
    }
    if (!pdfTools)
        GTEST_SKIP() << "the PDF tools are not installed: the printed place was left out";
}

} // namespace
} // namespace korva
