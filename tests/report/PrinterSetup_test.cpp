// The printer settings of a parameter string on the PDF printer the program always offers: each
// stored number mapped to the printer and back, numbers the printer refuses, choosing printers
// by name, the print set-up, and where a PDF printout goes.
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/ui/PageCanvas.h"
#include "platform/ui/testing/Driver.h"
#include "report/PrinterPar.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "report/ReportState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/DialogAnswers.h"
#include "support/Patience.h"
#include "support/QStringPrinting.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Fixture that puts the shared current printer on the PDF printer before each test. The printer
// and gReportState are globals, so a test that needs a certain paper size or orientation sets it
// itself instead of relying on what an earlier test left.
struct PrinterSetupTest : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        repUsePrinter(currentPrinter(), repPdfPrinterName());
        // A path left here would make repChoosePrintOutput take it without opening the file
        // dialog, so it is cleared both before and after each test.
        gReportState.repPdfOutputPath.clear();
    }
    void TearDown() override
    {
        gReportState.repPdfOutputPath.clear();
        // The list is taken once and kept, because both the check and the failure message need it.
        // A problem the driver noted anywhere in the test body fails the test here.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    }
    // Builds the parameter string through ParSet, starting from an empty text and adding the pairs
    // in the order given, so the tests don't depend on how the string is written. Keys and values
    // are read as Latin-1.
    static QString par(std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        QString text;
        for (const auto& [key, value] : pairs)
            ParSet(text, QString::fromLatin1(key), QString::fromLatin1(value));
        return text;
    }
    // Takes a snapshot of the settings listed in printerSettingKeys, so a refused number that
    // disturbs a different setting shows up too. The slash after each number keeps 1 and 12 apart
    // from 11 and 2.
    static QString settingsOf(const QPrinter& printer)
    {
        QString text;
        for (const PrinterSettingKey& entry : printerSettingKeys)
            text += QString::number(printerSettingOf(printer, entry.setting)) + u'/';
        return text;
    }
    // Looks for the part anywhere in a row's text and stops at the first match; an empty log gives
    // false. Rows are not cleared first, so search for a text that only the tested step can have
    // written.
    static bool logHolds(const QString& part)
    {
        for (const LogRow& row : logWindowRows())
            if (row.text.contains(part))
                return true;
        return false;
    }
};

// Each number is applied and then read back with the stored number passed as a third argument. For
// quality this matters: code -2 prints at 300 dots per inch, and 300 is itself a valid stored
// number, so the resolution alone cannot tell which of the two was stored.
TEST_F(PrinterSetupTest, EveryStoredNumberComesBackFromThePdfPrinter)
{
    const struct {
        PrinterSetting setting;
        int16_t number;
    } cases[] = {
        { PrinterSetting::Orientation, 1 },
        { PrinterSetting::Orientation, 2 },
        { PrinterSetting::Copies, 3 },
        { PrinterSetting::Duplex, 1 },
        { PrinterSetting::Duplex, 2 },
        { PrinterSetting::Duplex, 3 },
        { PrinterSetting::Color, 1 },
        { PrinterSetting::Color, 2 },
        { PrinterSetting::Quality, 300 },
        { PrinterSetting::Quality, -4 },
        { PrinterSetting::Quality, -1 },
        { PrinterSetting::PaperSize, 9 },
        { PrinterSetting::PaperSize, 1 },
        { PrinterSetting::PaperSize, 8 },
        { PrinterSetting::PaperSource, 1 },
        { PrinterSetting::PaperSource, 4 },
        { PrinterSetting::PaperSource, 7 },
        { PrinterSetting::PaperSource, 15 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.setting) << " = " << c.number);
        // A new printer for each case keeps a setting made by an earlier case from satisfying a
        // later check.
        QPrinter printer(QPrinter::HighResolution);
        repUsePrinter(printer, repPdfPrinterName());
        // A refused number ends the whole test here, not just this case, since reading it back
        // would prove nothing.
        ASSERT_TRUE(applyPrinterSetting(printer, c.setting, c.number));
        EXPECT_EQ(printerSettingOf(printer, c.setting, c.number), c.number);
    }
    // The loop would still pass if a number were mapped wrongly in the same way in both
    // directions. These checks compare with Qt's own page size and resolution instead: 9 must be
    // A4, and -2 must give 300.
    QPrinter a4(QPrinter::HighResolution);
    ASSERT_TRUE(applyPrinterSetting(a4, PrinterSetting::PaperSize, 9));
    EXPECT_EQ(a4.pageLayout().pageSize().id(), QPageSize::A4);
    ASSERT_TRUE(applyPrinterSetting(a4, PrinterSetting::Quality, -2));
    EXPECT_EQ(a4.resolution(), 300) << "a quality code prints at its resolution";
}

// A refusal has two parts: applyPrinterSetting returns false, and the snapshot of the settings is
// the same before and after. The numbers lie next to the accepted ones where possible, such as
// orientation 0 and 3 around 1 and 2.
TEST_F(PrinterSetupTest, NumbersThatNameNoSettingLeaveThePrinterAsItWas)
{
    const struct {
        PrinterSetting setting;
        int16_t number;
    } cases[] = {
        { PrinterSetting::Orientation, 0 },
        { PrinterSetting::Orientation, 3 },
        { PrinterSetting::Copies, 0 },
        { PrinterSetting::Duplex, 4 },
        { PrinterSetting::Color, 3 },
        { PrinterSetting::Quality, 0 },
        { PrinterSetting::Quality, -9 },
        { PrinterSetting::PaperSize, 0 },
        { PrinterSetting::PaperSize, 30000 },
        { PrinterSetting::PaperSource, 0 },
        { PrinterSetting::PaperSource, 12 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.setting) << " = " << c.number);
        QPrinter printer(QPrinter::HighResolution);
        repUsePrinter(printer, repPdfPrinterName());
        // The snapshot has to follow repUsePrinter; taken earlier, it would also count whatever
        // choosing the printer changes.
        const QString before = settingsOf(printer);
        EXPECT_FALSE(applyPrinterSetting(printer, c.setting, c.number));
        EXPECT_EQ(settingsOf(printer), before);
    }
    // Texts that are no 16-bit whole number are no setting at all.
    EXPECT_FALSE(printerSettingNumber(par({ { "prn_size", "70000" } }), QStringLiteral("prn_size")));
    // A missing key gives no number, just like 70000 above, which is beyond the 16-bit maximum of
    // 32767.
    EXPECT_FALSE(printerSettingNumber(QString(), QStringLiteral("prn_size")));
    // 2.5 lies halfway between 2 and 3 and goes to the even neighbour, 2; rounding halves up would
    // give 3.
    EXPECT_EQ(printerSettingNumber(par({ { "prn_copies", "2.5" } }), QStringLiteral("prn_copies")), 2)
        << "half to even";
}

TEST_F(PrinterSetupTest, ApplyingSkipsADamagedValueReportsItAndAppliesTheRest)
{
    QPrinter& printer = currentPrinter();
    // Known starting values make the later checks tell something: A4 must survive the damaged
    // size, and portrait must turn into landscape.
    applyPrinterSetting(printer, PrinterSetting::PaperSize, 9);
    applyPrinterSetting(printer, PrinterSetting::Orientation, 1);
    // Two of the five values cannot be used, the printer name and the size "abc". The paper source
    // is set after the damaged size, so it shows that the work goes on past the bad value.
    winApplyPrinterPar(par({ { "prn_name", "No such printer here" }, { "prn_orient", "2" },
        { "prn_copies", "2" }, { "prn_size", "abc" }, { "prn_source", "4" } }));
    EXPECT_EQ(repPrinterName(printer), repPdfPrinterName())
        << "a printer that is not installed leaves the current one";
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4) << "the damaged size changed nothing";
    EXPECT_EQ(printerSettingOf(printer, PrinterSetting::PaperSource), 4)
        << "the settings after it still apply";
    // The log row must quote both the key and the damaged text, so a user can find the entry.
    EXPECT_TRUE(logHolds(QStringLiteral("prn_size = \"abc\"")));
}

// winSelectPrinter returns whether a printer matched. The full name in capitals and its first
// three letters in lower case must both match, and a text that matches nothing must leave the
// current printer in place.
TEST_F(PrinterSetupTest, APrinterIsChosenByTheBeginningOfItsNameIgnoringCase)
{
    EXPECT_TRUE(winSelectPrinter(repPdfPrinterName().toUpper())) << "the current one, in other letter case";
    EXPECT_TRUE(winSelectPrinter(repPdfPrinterName().left(3).toLower()));
    EXPECT_EQ(repPrinterName(currentPrinter()), repPdfPrinterName());
    EXPECT_FALSE(winSelectPrinter(QStringLiteral("zz no printer")));
    EXPECT_EQ(repPrinterName(currentPrinter()), repPdfPrinterName());
    // An empty text matches the beginning of any name, so the first in the list is taken. The PDF
    // printer is listed last, so this may now be a system printer; the next SetUp switches back.
    EXPECT_TRUE(winSelectPrinter(QString())) << "the first printer listed";
    EXPECT_EQ(repPrinterName(currentPrinter()), repPrinterNames().first());
    EXPECT_EQ(repPrinterNames().last(), repPdfPrinterName());
    EXPECT_TRUE(repPrinterAvailable()) << "the PDF printer needs no system printer";
    EXPECT_TRUE(gReportState.repPrinterOk);
}

TEST_F(PrinterSetupTest, ANewStyleGetsThePrintersSettingsWithOneCopyOnA4)
{
    QPrinter& printer = currentPrinter();
    // The three values differ from what a new style should get or keep by default: landscape is
    // expected to be carried over, while paper size 1 and four copies must be replaced by 9 and 1.
    applyPrinterSetting(printer, PrinterSetting::Orientation, 2);
    applyPrinterSetting(printer, PrinterSetting::PaperSize, 1);
    printer.setCopyCount(4);
    // A key that has nothing to do with the printer, put in first to show that repStorePrinterPar
    // adds to the string and does not rebuild it.
    QString options = par({ { "formid", "5" } });
    repStorePrinterPar(options);
    EXPECT_EQ(ParGet(options, QStringLiteral("prn_name")), repPdfPrinterName());
    EXPECT_EQ(ParGet(options, QStringLiteral("prn_orient")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(options, QStringLiteral("prn_copies")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(options, QStringLiteral("prn_size")), QStringLiteral("9"));
    // "orient" is a separate key from "prn_orient": it becomes 0 although the printer is set to
    // landscape.
    EXPECT_EQ(ParGet(options, QStringLiteral("orient")), QStringLiteral("0"));
    // Here the quality is stored as the plain resolution, not as one of the negative codes.
    EXPECT_EQ(ParGet(options, QStringLiteral("prn_quality")), QString::number(printer.resolution()));
    EXPECT_EQ(ParGet(options, QStringLiteral("formid")), QStringLiteral("5"));
}

TEST_F(PrinterSetupTest, TheSetUpStoresItsChoiceOnlyWhenConfirmed)
{
    // The named printer is not installed, so the set-up opens on the current one. After
    // confirming, that printer's name must replace this one, while the other values checked below
    // stay as stored.
    const QString stored = par(
        { { "prn_name", "not installed" }, { "prn_orient", "2" }, { "prn_duplex", "3" }, { "prn_color", "1" },
            { "prn_quality", "-3" }, { "prn_size", "8" }, { "prn_source", "7" }, { "prn_copies", "2" } });
    QString printerPar = stored;
    // The answer has to be queued before winPrinterDialog is called, because that call does not
    // return until the dialog is closed. A failed ASSERT in the handler leaves only the handler,
    // not the test.
    driver::answerNextModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(w), nullptr);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(winPrinterDialog(nullptr, printerPar), 0);
    EXPECT_EQ(printerPar, stored) << "cancelled";

    // The handler writes this through a reference capture while the dialog is open, before
    // accepting it; the check follows once the dialog has returned. It shows that the stored keys
    // reached the dialog's printer beforehand.
    bool shownLandscape = false;
    driver::answerNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shownLandscape = dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        dialog->accept();
    });
    EXPECT_GT(winPrinterDialog(nullptr, printerPar), 0);
    EXPECT_TRUE(shownLandscape) << "preset from the keys";
    EXPECT_EQ(ParGet(printerPar, QStringLiteral("prn_name")), repPdfPrinterName())
        << "the printer it opened on";
    EXPECT_EQ(ParGet(printerPar, QStringLiteral("prn_orient")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(printerPar, QStringLiteral("prn_size")), QStringLiteral("8"));
    // Storing the resolution would lose the user's choice of a quality code, so -3 must come back
    // as -3. This differs from a new style, which gets the resolution.
    EXPECT_EQ(ParGet(printerPar, QStringLiteral("prn_quality")), QStringLiteral("-3")) << "the code is kept";
    EXPECT_EQ(ParGet(printerPar, QStringLiteral("prn_copies")), QStringLiteral("2"));
}

TEST_F(PrinterSetupTest, APdfPrintoutGoesToTheChosenFile)
{
    using korva::testing::tempPath;
    // An empty path stands for a cancelled file dialog; repChoosePrintOutput then returns false
    // and nothing may be printed.
    korva::testing::answerFileDialog(QString());
    EXPECT_FALSE(repChoosePrintOutput()) << "the file dialog cancelled";

    const QString asked = tempPath(QStringLiteral("asked.pdf"));
    korva::testing::answerFileDialog(asked);
    ASSERT_TRUE(repChoosePrintOutput());
    EXPECT_EQ(currentPrinter().outputFileName(), asked);

    // Never into the open database's file.
    const QString pathBefore = gDatabase.head.FilePath;
    const int16_t closedBefore = gDbClosed;
    const QString paramsBefore = gDbHead.Params;
    // The output path is made the same as the path of a database marked open by gDbClosed = 0. A
    // printout there would overwrite the database, so the choice must be refused.
    gDatabase.head.FilePath = tempPath(QStringLiteral("stock.korva"));
    gDbClosed = 0;
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    gReportState.repPdfOutputPath = gDatabase.head.FilePath;
    // EXPECT and not ASSERT, so that the three globals below are restored even if this check
    // fails.
    EXPECT_FALSE(repChoosePrintOutput());
    gDatabase.head.FilePath = pathBefore;
    gDbClosed = closedBefore;
    gDbHead.Params = paramsBefore;

    gReportState.repPdfOutputPath = tempPath(QStringLiteral("preset.pdf"));
    ASSERT_TRUE(repChoosePrintOutput()) << "no dialog: none is answered";
    {
        // The canvas lives in its own block: the page is ended and the canvas destroyed before
        // pdftotext opens the file.
        ui::PageCanvas page(currentPrinter());
        ASSERT_TRUE(page.isActive());
        page.setCurrentX(1440);
        page.setCurrentY(1440);
        page.Print(QStringLiteral("Printed on the PDF printer"));
        ASSERT_TRUE(page.end());
    }
    QProcess text;
    // The "-" sends the text to standard output, where the test reads it. If pdftotext cannot be
    // started, waitForFinished returns false and the test fails.
    text.start(QStringLiteral("pdftotext"), { gReportState.repPdfOutputPath, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(korva::testing::eventWaitMs));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput())
                    .contains(QStringLiteral("Printed on the PDF printer")));
}

// A printout of an owner-only database's records is owner-only too.
TEST_F(PrinterSetupTest, APdfPrintoutKeepsTheDatabasesOwnerOnlyMode)
{
    using korva::testing::tempPath;
    // With the mask 022 a new file would normally be readable by group and others, so an
    // owner-only printout cannot be a side effect of the mask. The guard's capture sets the mask
    // and keeps the former one; it also undoes the database globals when an ASSERT leaves the test
    // early.
    const auto restore = qScopeGuard([before = ::umask(022)] {
        ::umask(before);
        gDatabase.head.FilePath.clear();
        gDbClosed = -1;
    });
    gDatabase.head.FilePath = tempPath(QStringLiteral("stock.korva"));
    QFile database(gDatabase.head.FilePath);
    // An empty file is enough, since only its permissions matter here. They are narrowed to the
    // owner before the output is chosen.
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    ASSERT_TRUE(QFile::setPermissions(gDatabase.head.FilePath, QFile::ReadOwner | QFile::WriteOwner));
    gDbClosed = 0;
    gReportState.repPdfOutputPath = tempPath(QStringLiteral("records.pdf"));
    ASSERT_TRUE(repChoosePrintOutput());
    {
        ui::PageCanvas page(currentPrinter());
        ASSERT_TRUE(page.isActive());
        page.Print(QStringLiteral("Bolt"));
        ASSERT_TRUE(page.end());
    }
    // A missing file would show no group or other permissions either, so this check gives the next
    // one its meaning.
    EXPECT_GT(QFileInfo(gReportState.repPdfOutputPath).size(), 0);
    // Only the group and other bits are compared, and none may be set. An ordinary file with mode
    // 0644 would leave ReadGroup and ReadOther and fail.
    EXPECT_EQ(QFile::permissions(gReportState.repPdfOutputPath)
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFileDevice::Permissions());
}

} // namespace
