// Report tables as the program ships them, printed to a PDF file and read back: one built from
// the "Simple list" template over a record type with number columns, read word by word with
// their places (the title is the style's name; numbers, their headings and their totals end on
// one right edge a gap before the next column; nothing else is drawn), and the example
// database's report.
#include "report/ReportPdfPrint.h"

#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "exchange/SourceDatabase.h"
#include "formula/MathCatalogue.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "support/StoredFolders.h"
#include "wizard/ReportStyleBuild.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korva {
namespace {

// A word of the PDF's text and its box, in points.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> wordsOf(const QString& pdf)
{
    const QString html = testing::pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
            m.captured(4).toDouble()});
    }
    return words;
}

const Word* find(const std::vector<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

class ShippedTablePrint : public testing::DatabaseFixture {
protected:
    ShippedTablePrint()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    int32_t field(const char* name, const char* type)
    {
        FormDef& form = formAt(0);
        const int16_t at = form.ElementCount;
        neInitElement(0, at, ElText);
        form.ElementCount = int16_t(at + 1);
        ElementDef& element = form.Elements[size_t(at)];
        element.Name = QString::fromLatin1(name);
        ParSet(element.Params, QStringLiteral("ttype"), QString::fromLatin1(type));
        return element.Id;
    }
};

TEST_F(ShippedTablePrint, TheSimpleListPrintsItsNameAndLinesNumbersUpWithTheirHeadingsAndTotals)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";
    QFile::remove(reportTemplatesPath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/templates.dat"), reportTemplatesPath()));
    QFile::setPermissions(reportTemplatesPath(), QFile::ReadOwner | QFile::WriteOwner);
    int32_t simpleList = -1;
    ASSERT_TRUE(ieSourceDbOpen(reportTemplatesPath()));
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
        if (gDatabase.reportStyles[size_t(i)].Name == QLatin1String("TABL Simple list"))
            simpleList = gDatabase.reportStyles[size_t(i)].Id;
    ieSourceDbClose();
    ASSERT_GE(simpleList, 0);

    const int32_t quantity = field("Quantity", "5");
    const int32_t item = field("Item", "0");
    const int32_t price = field("Price", "5");
    ieRebuildFieldCache();
    const int32_t formId = formAt(0).Id;
    const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    addListedRecordOfForm(stock, formId, {{quantity, QStringLiteral("70")}, {item, QStringLiteral("Anvil")}, {price, QStringLiteral("12")}});
    addListedRecordOfForm(stock, formId, {{quantity, QStringLiteral("5")}, {item, QStringLiteral("Bellows")}, {price, QStringLiteral("3")}});

    ASSERT_TRUE(mathLoadFunctionTable()); // the totals are formulas
    ReportStyleChoices c;
    c.formId = formId;
    c.name = QStringLiteral("Stock count");
    c.templateId = simpleList;
    c.totals = true;
    c.fields = {{quantity, QStringLiteral("Quantity")}, {item, QStringLiteral("Item")}, {price, QStringLiteral("Price")}};
    ASSERT_TRUE(buildReportStyle(c));

    repResolveRecordSet(QStringLiteral("9 F ") + QString::number(stock), gReportState.repContextRecord);
    repSelectRecordType(formId);
    ASSERT_EQ(gRepRecCount, 2);
    repPrepareStyle(gDatabase.reportStyleCount - 1);
    repBuildValues(false);
    // Kept beside the screenshots, to be looked at.
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    const QString file = QStringLiteral(KORVA_SCREENSHOT_DIR "/simple-list.pdf");
    ASSERT_EQ(testing::printReportToPdf(file, 600), 1);
    const std::vector<Word> words = wordsOf(file);

    // The title is the style's name, and every word printed is one the report asked for, line by
    // line (no mark drawn for the printer's sake).
    std::vector<Word> byPlace = words;
    std::sort(byPlace.begin(), byPlace.end(), [](const Word& a, const Word& b) {
        return std::abs(a.yMin - b.yMin) > 2 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QStringList lines;
    double lineTop = -1;
    for (const Word& w : byPlace) {
        if (lines.isEmpty() || w.yMin > lineTop + 2) {
            lines << QString();
            lineTop = w.yMin;
        }
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
    }
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Stock count"), QStringLiteral("Quantity Item Price"),
                         QStringLiteral("70 Anvil 12"), QStringLiteral("5 Bellows 3"), QStringLiteral("75 15")}));

    const Word* heading = find(words, QStringLiteral("Quantity"));
    const Word* number = find(words, QStringLiteral("70"));
    const Word* total = find(words, QStringLiteral("75"));
    const Word* next = find(words, QStringLiteral("Anvil"));
    ASSERT_TRUE(heading && number && total && next);
    // One right edge for the column's heading, values and total (within a point of each other).
    EXPECT_NEAR(number->xMax, heading->xMax, 1.0);
    EXPECT_NEAR(total->xMax, heading->xMax, 1.0);
    EXPECT_GT(total->yMin, find(words, QStringLiteral("Bellows"))->yMax) << "the total stands below the records";
    // The columns' gap of 100 twips (5 points) between a number and the next column's text.
    EXPECT_GE(next->xMin - number->xMax, 4.5);
}

// The example database a new user can open from the start page has a report of its items by
// room, with each room's value and the value of everything.
TEST_F(ShippedTablePrint, TheExampleDatabasesReportListsARoomWithItsValue)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";
    const QString example = testing::tempPath(QStringLiteral("example.korva"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/example.korva"), example));
    QFile::setPermissions(example, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(reopen(example));
    int32_t styleIndex = -1;
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
        if (gDatabase.reportStyles[size_t(i)].Name == QLatin1String("Inventory by room"))
            styleIndex = i;
    ASSERT_GE(styleIndex, 0);
    const int32_t kitchen = testing::subFolderNamed(4, QStringLiteral("Kitchen")); // under "Home"
    ASSERT_GT(kitchen, 0);

    repResolveRecordSet(QStringLiteral("9 F ") + QString::number(kitchen), gReportState.repContextRecord);
    repSelectRecordType(
        ParGetNum(gDatabase.reportStyles[size_t(styleIndex)].Options, QStringLiteral("formid")));
    ASSERT_EQ(gRepRecCount, 10);
    repPrepareStyle(styleIndex);
    repBuildValues(false);
    const QString file = QStringLiteral(KORVA_SCREENSHOT_DIR "/example-report.pdf");
    ASSERT_EQ(testing::printReportToPdf(file, 600), 1);
    const QString text = testing::pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    for (const char* expected : {"Inventory by room", "Kitchen", "Coffee machine", "Appliances", "Value", "515.9"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The quantity and the value are numbers: they stand right-aligned under their headings.
    const std::vector<Word> words = wordsOf(file);
    const Word* heading = find(words, QStringLiteral("Value"));
    const Word* value = find(words, QStringLiteral("189.00"));
    ASSERT_TRUE(heading && value) << text.toStdString();
    EXPECT_NEAR(value->xMax, heading->xMax, 1.0);
}

} // namespace
} // namespace korva
