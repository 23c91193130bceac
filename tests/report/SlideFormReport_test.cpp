// The on-screen report window: its show types, captions, scrolling, menus, quick print to a PDF
// file, and the action "summary" that opens it.
#include "report/SlideForm.h"

#include "FixedHeightArea.h"
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "platform/ui/Color.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/testing/Driver.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "report/ReportRunState.h"
#include "report/ReportVars.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/Patience.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTime>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace korva {
namespace {

namespace drv = ui::testing;
using testing::DatabaseFixture;

constexpr int32_t styleId = 7;
constexpr int32_t titleHeight = 1000;
constexpr int32_t recordHeight = 12600;
constexpr int32_t summaryHeight = 1500;

class SlideFormReport : public DatabaseFixture {
protected:
    SlideFormReport()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gProgram.appPath = findProgramFolder();
        addStyle();
        // Three records of the style's record type in a folder of their own.
        const int32_t formId = formIdAt(0);
        ParSet(gDatabase.reportStyles[0].Options, QStringLiteral("formid"), QString::number(formId));
        const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        for (int i = 0; i < 3; ++i)
            recordIds += QString::number(addListedRecordOfForm(stock, formId, {})) + QLatin1Char(' ');
        records = QStringLiteral("9 F ") + QString::number(stock);
    }

    void TearDown() override
    {
        currentPrinter().setOutputFileName(QString());
        currentPrinter().setOutputFormat(QPrinter::NativeFormat);
        repResetRunState();
        repResetReportModel();
        drv::dropAnswers();
        DatabaseFixture::TearDown();
    }

    // A style with a title (slot 3), a record area (slot 0) and a summary (slot 4).
    static void addStyle()
    {
        repResetReportModel();
        const std::pair<int, int32_t> areas[] = {
            {RepSlot::Record, recordHeight}, {RepSlot::Title, titleHeight}, {RepSlot::Summary, summaryHeight}};
        gDatabase.reportAreas.resize(4);
        gDatabase.reportStyles.resize(2);
        ReportStyle& style = gDatabase.reportStyles[0];
        repInitReportStyle(style);
        style.Id = styleId;
        ParSet(style.Options, QStringLiteral("width"), QStringLiteral("9000"));
        const std::array<QString, reportStyleSlots> slotNames{QStringLiteral("Record"), QStringLiteral("Page top"),
            QStringLiteral("Page bottom"), QStringLiteral("Stock report"), QStringLiteral("Summary"), QStringLiteral("Second top")};
        for (const auto& [slot, height] : areas) {
            ReportArea& area = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount++)];
            repInitArea(area);
            testing::setAreaHeight(area, height);
            // A shaded band with the slot's name in it, so that pictures of the window show it.
            ParSet(area.Elements[0].Props, QStringLiteral("bkcol"), QStringLiteral("15790320"));
            area.Elements[0].Width = 9000;
            ReportElement name;
            name.Id = 2;
            name.Left = 200;
            name.Top = 100;
            name.Width = 4000;
            name.Height = 300;
            ParSet(name.Props, QStringLiteral("text"), slotNames[size_t(slot)]);
            area.Elements.push_back(name);
            area.ElementCount = 2;
            style.AreaIds[size_t(slot)] = area.Id;
        }
        gDatabase.reportStyleCount = 1;
    }

    // The caption a report gets when nothing names one: the time of day as the call ran.
    template <class Call>
    static void expectTimeCaption(Call call)
    {
        const auto now = [] { return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat); };
        const QString before = now();
        const QString caption = call();
        EXPECT_TRUE(caption == before || caption == now()) << caption;
    }

    static double menuBarHeight(SlideForm& window) { return ui::twipsFromPixels(window.MenuBar()->sizeHint().height()); }

    SlideForm window;
    QString records;   // the record-set specification of the three records
    QString recordIds; // their ids, blank-separated
};

TEST_F(SlideFormReport, AMissingStyleIsToldAndShowsNoWindow)
{
    // The caption is still made: the record set of kind 8 names none, so the time does.
    expectTimeCaption([this] {
        QString caption;
        EXPECT_FALSE(window.InitPrint(999, QStringLiteral("summary"), records, caption));
        return caption;
    });
    EXPECT_EQ(takeMessages(), QStringList{txGetText(558, 0)});
    EXPECT_FALSE(window.isVisible());
    QString caption;

    // A style deleted after the window opened: Refresh tells it and draws nothing more.
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("summary"), records, caption));
    gDatabase.reportStyleCount = 0;
    window.mnuRefresh->action()->trigger();
    EXPECT_EQ(takeMessages(), QStringList{txGetText(558, 0)});
}

TEST_F(SlideFormReport, EachShowTypeSizesThePictureAndTheWindow)
{
    const double pixel = ui::Screen::TwipsPerPixelY();
    const double screenHeight = ui::Screen::Height();
    QString caption = QStringLiteral("Stock");

    // The summary: the summary area's height and two pixels; the window fits it.
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("summary"), records, caption));
    EXPECT_EQ(window.SlideFormTypeSS, QStringLiteral("print"));
    EXPECT_EQ(window.Caption(), QStringLiteral("Stock"));
    EXPECT_EQ(caption, QStringLiteral("Stock"));
    EXPECT_DOUBLE_EQ(window.OutPic->Width(), 9000);
    EXPECT_DOUBLE_EQ(window.OutPic->Height(), summaryHeight + 2 * pixel);
    EXPECT_DOUBLE_EQ(window.Height(), summaryHeight + 2 * pixel + menuBarHeight(window) + 10 * pixel);
    EXPECT_EQ(window.BackColor(), ui::sys::ButtonFace);
    EXPECT_TRUE(window.OutPic->isVisibleTo(&window));
    EXPECT_TRUE(window.VScroll1->isVisibleTo(&window));
    EXPECT_TRUE(window.mnuSummary->Visible());
    EXPECT_EQ(window.VScroll1->Max(), 0);

    // The report: title, every record and summary, with ten pixels; a window taller than 0.8 of
    // the screen is cut there and scrolls.
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("report"), records, caption));
    const double reportHeight = titleHeight + 3 * recordHeight + summaryHeight + 10 * pixel;
    EXPECT_NEAR(window.OutPic->Height(), reportHeight, pixel);
    EXPECT_NEAR(window.Height(), std::min(reportHeight + menuBarHeight(window) + 10 * pixel, 0.8 * screenHeight), pixel);
    EXPECT_GT(window.VScroll1->Max(), 0);

    // The first page, as tall as 0.7 of the screen.
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("print"), records, caption));
    EXPECT_NEAR(window.OutPic->Height(), 0.7 * screenHeight, pixel);
    EXPECT_EQ(ParGet(gRepStyle.Options, QStringLiteral("margin0")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(gRepStyle.Options, QStringLiteral("margin2")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(gRepStyle.Options, QStringLiteral("margin3")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(gRepStyle.Options, QStringLiteral("margin1")), QStringLiteral("1000"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(SlideFormReport, AnEmptyCaptionComesFromTheKindOfTheRecordSet)
{
    gDatabase.curFolder.Name = QStringLiteral("Warehouse");
    const struct {
        const char* recordSet;
        QString caption;
    } cases[] = {
        {"2", QStringLiteral("Warehouse")},
        {"3", txGetText(3990, 3)},
        {"4 12", QStringLiteral("Query Results")},
        {"7", QStringLiteral("Query Results")},
        {"5 - picked rows  ", QStringLiteral("picked rows")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordSet);
        QString caption;
        ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("summary"), QString::fromLatin1(c.recordSet), caption));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(window.Caption(), c.caption);
    }
    // Kind 1 without a current record names nothing: the time does.
    gDatabase.curRecord.Id = -1;
    expectTimeCaption([this] {
        QString caption;
        EXPECT_TRUE(window.InitPrint(styleId, QStringLiteral("summary"), QStringLiteral("1"), caption));
        return caption;
    });
}

TEST_F(SlideFormReport, TheScrollBarMovesThePictureInStepsOf600Twips)
{
    QString caption = QStringLiteral("Long");
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("report"), records, caption));
    window.Show(false);
    drv::runEvents();
    // With the other parts of the report engine still drawing nothing, the picture is blank.
    drv::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/SlideForm-report.png"));
    window.resize(window.width(), ui::pixelsFromTwips(6000) + window.MenuBar()->sizeHint().height());
    drv::runEvents();
    ASSERT_DOUBLE_EQ(window.ScaleHeight(), 6000);
    const int steps = int(std::floor((window.OutPic->Height() - 6000 + 600) / 600));
    EXPECT_EQ(window.VScroll1->Max(), steps);
    EXPECT_DOUBLE_EQ(window.VScroll1->Left() + window.VScroll1->Width(), window.ScaleWidth());
    EXPECT_DOUBLE_EQ(window.VScroll1->Height(), 6000);
    // The picture is centred in the width beside the bar.
    EXPECT_NEAR(window.OutPic->Left(), (window.ScaleWidth() - window.VScroll1->Width() - 9000) / 2, 15);

    window.VScroll1->setValue(steps);
    EXPECT_DOUBLE_EQ(window.OutPic->Top(), -600.0 * steps);
    window.VScroll1->setValue(0);
    EXPECT_DOUBLE_EQ(window.OutPic->Top(), 0);
    // Two notches of the wheel over the report scroll two steps down.
    QWheelEvent wheel(QPointF(10, 10), window.OutPic->mapToGlobal(QPointF(10, 10)), QPoint(),
        QPoint(0, -2 * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.OutPic, &wheel);
    EXPECT_EQ(window.VScroll1->Value(), 2);
    EXPECT_DOUBLE_EQ(window.OutPic->Top(), -1200);

    // However tall the report, the bar has at most 100 steps.
    gDatabase.reportAreas[size_t(repAreaIndex(gDatabase.reportStyles[0].AreaIds[RepSlot::Record]))]
        .Elements[0]
        .Height
        = 400000;
    window.mnuRefresh->action()->trigger();
    EXPECT_EQ(window.VScroll1->Max(), 100);

    window.mnuClose->action()->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SlideFormReport, TheReportMenuRenamesAndQuits)
{
    QString caption = QStringLiteral("Old");
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("summary"), records, caption));
    QStringList items;
    for (QAction* action : window.mnuSummary->menu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{txGetText(1670, 4), txGetText(1670, 1), txGetText(1670, 2), txGetText(1670, 3)}));
    EXPECT_EQ(window.MenuBar()->actions().value(0)->text(), txGetText(1670, 0));

    testing::answerInputBox(QStringLiteral("Monthly totals"),
        [](InputForm& box) { EXPECT_EQ(box.Text1->Text(), QStringLiteral("Old")); });
    window.mnuRename->action()->trigger();
    EXPECT_EQ(window.Caption(), QStringLiteral("Monthly totals"));
    testing::answerInputBox(std::nullopt);
    window.mnuRename->action()->trigger();
    EXPECT_EQ(window.Caption(), QStringLiteral("Monthly totals"));
    EXPECT_TRUE(drv::takeProblems().isEmpty());
}

TEST_F(SlideFormReport, QuickPrintPrintsTheCaptionToThePrinter)
{
    QString caption = QStringLiteral("Quarterly stock");
    ASSERT_TRUE(window.InitPrint(styleId, QStringLiteral("report"), records, caption));

    // Without a printer, the user is told and nothing is printed.
    if (!repPrinterAvailable()) {
        window.mnuPrint->action()->trigger();
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1567, 1)});
    }

    const QString pdf = testing::tempDir() + QStringLiteral("/quick.pdf");
    currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    currentPrinter().setOutputFileName(pdf);
    window.mnuPrint->action()->trigger();
    EXPECT_TRUE(takeMessages().isEmpty());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(korva::testing::eventWaitMs));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Quarterly stock")));

    // A file that cannot be written is a print job the printer refused.
    currentPrinter().setOutputFileName(testing::tempDir() + QStringLiteral("/missing/folder/quick.pdf"));
    window.mnuPrint->action()->trigger();
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1671, 1)});
}

// The action "summary" from a script: the kind from the first three letters of P3, the
// script's variables for the report's texts, and the window shown modally.
TEST_F(SlideFormReport, TheSummaryCommandShowsTheRecordSetInTheWindow)
{
    pvLoadActionCommands();
    VarStore vars;
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("the script"));
    pvSetVar(vars, QStringLiteral("picked"), recordIds.trimmed());
    const double pixel = ui::Screen::TwipsPerPixelY();
    const struct {
        const char* kind;
        double pictureHeight;
    } cases[] = {
        {"", summaryHeight + 2 * pixel},
        {"rep", titleHeight + 3 * recordHeight + summaryHeight + 10 * pixel},
        {"prn", 0.7 * ui::Screen::Height()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        gReportVars = VarStore();
        double shownHeight = 0;
        QString shownCaption;
        drv::answerNextModal([&](QWidget* w) {
            auto* shown = qobject_cast<SlideForm*>(w);
            ASSERT_NE(shown, nullptr);
            shownHeight = shown->OutPic->Height();
            shownCaption = shown->Caption();
            shown->mnuClose->action()->trigger();
        });
        ActionLine action;
        action.Code = QStringLiteral("summary");
        action.P = {QStringLiteral("5 - picked"), QStringLiteral("7"), QString::fromLatin1(c.kind), {}, {}};
        EXPECT_EQ(
            pvRunActionLine(pvBuildActionLine(action), gDatabase.curRecord, nullptr, vars, false, false),
            QStringLiteral("0"));
        EXPECT_NEAR(shownHeight, c.pictureHeight, pixel);
        EXPECT_EQ(shownCaption, QStringLiteral("picked"));
        EXPECT_EQ(pvGetVarValue(gReportVars, QStringLiteral("who")), QStringLiteral("the script"));
    }

    // An unknown style: the window's message, and no window.
    ActionLine action;
    action.Code = QStringLiteral("summary");
    action.P = {QStringLiteral("5 - picked"), QStringLiteral("99"), {}, {}, {}};
    EXPECT_EQ(pvRunActionLine(pvBuildActionLine(action), gDatabase.curRecord, nullptr, vars, false, false),
        QStringLiteral("0"));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(558, 0)});
    EXPECT_TRUE(drv::takeProblems().isEmpty());
}

} // namespace
} // namespace korva
