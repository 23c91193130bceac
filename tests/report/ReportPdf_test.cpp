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
        const int16_t at = form.ElementCount;
        neInitElement(0, at, ElText);
        form.ElementCount = int16_t(at + 1);
        form.Elements[size_t(at)].Name = QStringLiteral("Item");
        itemField = form.Elements[size_t(at)].Id;
        ieRebuildFieldCache();
        const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        for (int i = 1; i <= reportPdfRecords; ++i)
            addListedRecordOfForm(stock, form.Id, {{itemField, QStringLiteral("Item %1").arg(i)}});
        recordSet = QStringLiteral("9 F ") + QString::number(stock);
        repCreateReportStyle(form.Id, QStringLiteral("Every kind"));
        styleIndex = gDatabase.reportStyleCount - 1;
    }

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
        const int32_t i = repAppendElement(area);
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
    for (int s = 0; s < reportStyleSlots; ++s) {
        slot(s).Elements.clear();
        slot(s).ElementCount = 0;
    }
    const QString field = QString::number(itemField);
    slot(RepSlot::Record).Height = 700;
    add(RepSlot::Record, 0, 0, 0, 1200, 300, {{"text", "Article:"}});
    add(RepSlot::Record, 1, 1300, 0, 2500, 300, {{"field", field.toLatin1().constData()}});
    add(RepSlot::Record, 2, 4000, 0, 1000, 300, {});
    add(RepSlot::Record, 3, 5200, 0, 1500, 300, {{"spec", "9"}});
    add(RepSlot::Record, 4, 6800, 0, 400, 400, {{"static_image", "404"}});
    add(RepSlot::Record, 5, 7400, 0, 600, 400, {{"fig_i", "1"}, {"bkcol", "16776960"}});
    add(RepSlot::Record, 6, 8200, 0, 900, 600, {});
    slot(RepSlot::PageTop).Height = 600;
    add(RepSlot::PageTop, 0, 0, 100, 4000, 300, {{"text", "Stock list"}});
    slot(RepSlot::PageBottom).Height = 500;
    add(RepSlot::PageBottom, 3, 0, 100, 3000, 300, {{"spec", "1"}});
    slot(RepSlot::Title).Height = 800;
    add(RepSlot::Title, 0, 0, 100, 6000, 400, {{"text", "Stock of the warehouse"}});
    add(RepSlot::Title, 3, 0, 500, 6000, 300, {{"spec", "0"}, {"spectext", "Spring count"}});
    slot(RepSlot::Summary).Height = 500;
    add(RepSlot::Summary, 3, 0, 100, 4000, 300, {{"spec", "7"}});

    repResolveRecordSet(recordSet, gReportState.repContextRecord);
    repSelectRecordType(formAt(0).Id);
    ASSERT_EQ(gRepRecCount, reportPdfRecords);
    repPrepareStyle(styleIndex);
    repBuildValues(false);

    const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("every-kind.pdf"));
    ASSERT_GE(testing::printReportToPdf(file, 600), 2) << "60 records of 700 twips fill more than one page";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";
    EXPECT_TRUE(
        testing::pdfToolOutput(QStringLiteral("pdfinfo"), { file })
            .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(gReportState.repPageCount))));
    const QString text = testing::pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    for (const QString& expected : {QStringLiteral("Stock of the warehouse"), QStringLiteral("Spring count"),
             QStringLiteral("Stock list"), QStringLiteral("Article:"), QStringLiteral("Item 1 "),
             QStringLiteral("Item 60"), QStringLiteral("1 of %1").arg(gReportState.repPageCount),
             QStringLiteral("%1 of %1").arg(gReportState.repPageCount)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Stock of the warehouse")));
    EXPECT_TRUE(pages.last().contains(QString::number(reportPdfRecords))) << "the summary counts the records";
    // The layout mode may stretch the gap between two words.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Stock\\s+list"))), gReportState.repPageCount)
        << "the top of every page";

    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    testing::pdfToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
        QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), file,
        QStringLiteral(KORVA_SCREENSHOT_DIR "/every-kind")});
}

} // namespace
} // namespace korva
