// The print dialog through its launcher and the window driver: records, record type and style,
// variable texts held for the print only, paging and zoom of the preview, printing to PDF (all
// pages, the page shown, at once), and the message when no printer is usable.
#include "forms/FormFixture.h"
#include "support/DialogAnswers.h"

#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "dialogs/PrintDialogLaunch.h"
#include "dialogs/WheelHook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "report/PrinterForm.h"
#include "report/ReportElements.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "store/Database.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "support/Patience.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerFileDialog;

// Works the one global print dialog against a small database: a folder with two records of one
// record type and one of another, and four report styles. Most tests call seedRun first and then
// openDialog, which shows the window and runs the test's steps while it is open. Cancelling only
// hides the window, so what is typed or chosen in it can last into a later opening.
class PrinterFormTest : public testing::FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The answer is fixed, so the tests do not depend on a printer being set up on the
        // machine.
        setPrinterCheck([] { return true; });
        // addForm gives an index for formAt, not an id. Styles and records refer to the id, which
        // is read from the form below.
        items = addForm({ElText});
        others = addForm({ElText});
        formAt(items).Name = QStringLiteral("Items");
        formAt(others).Name = QStringLiteral("Others");
        const int32_t itemsId = formAt(items).Id;
        const int32_t othersId = formAt(others).Id;
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        const int32_t field = element(items, 0).Id;
        // Each entry pairs a record's id with the id of its record type. The order matters: Items
        // comes first and is the type the dialog shows first.
        records = {{addListedRecordOfForm(folder, itemsId, {{field, QStringLiteral("Saw")}}), itemsId},
            {addListedRecordOfForm(folder, itemsId, {{field, QStringLiteral("Drill")}}), itemsId},
            {addListedRecordOfForm(folder, othersId, {}), othersId}};
        // Starting the counts at 0 leaves just the four styles made below, which the tests compare
        // as complete lists.
        gDatabase.reportStyleCount = 0;
        gDatabase.reportAreaCount = 0;
        itemsList = addStyle(itemsId, "Items list", {});
        itemsLabels = addStyle(itemsId, "Items labels", {{"use_by_default", "1"}});
        itemsSystem = addStyle(itemsId, "Items system", {{"is_system", "1"}});
        othersList = addStyle(othersId, "Others list", {});
        // A variable text in the record area of the labels.
        ReportArea& area = gDatabase.reportAreas[size_t(repAreaIndex(styleById(itemsLabels).AreaIds[0]))];
        ReportElement text;
        // The area hands out element ids from its own counter, which has to move on with each new
        // element.
        text.Id = ++area.NextElementId;
        text.Kind = 3;
        text.Props = testing::params({{"spec", "0"}, {"specname", "Title"}, {"spectext", "Stock"}});
        area.Elements.push_back(text);
        // The count is kept apart from the list and must be brought into step after the list
        // grows.
        area.ElementCount = int16_t(area.Elements.size());
    }
    void TearDown() override
    {
        // A test that stopped early can leave the window open. It is hidden before the base class
        // takes down the data it shows.
        if (gPrinterForm().isVisible())
            gPrinterForm().Hide();
        setPrinterCheck({});
        // Whatever the window driver noted as a problem during the test makes it fail here, even
        // if the test's own checks passed.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        FormFixture::TearDown();
    }

    static int32_t addStyle(int32_t formId, const char* name, std::initializer_list<std::pair<const char*, const char*>> options)
    {
        repCreateReportStyle(formId, QString::fromUtf8(name));
        // The new style is taken to be the last one in use, so nothing may add a style between the
        // two lines.
        ReportStyle& style = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
        for (const auto& [key, value] : options)
            ParSet(style.Options, QString::fromUtf8(key), QString::fromUtf8(value));
        return style.Id;
    }
    static ReportStyle& styleById(int32_t id)
    {
        // This is the stored style itself, not a copy: a change through the reference changes the
        // database.
        return gDatabase.reportStyles[size_t(repStyleIndex(id, true))];
    }

    // What the print run's preparation holds for the folder's records and the style, so that
    // the dialog sees the run it prepared.
    void seedRun(int32_t styleId) const
    {
        // The two lists run in parallel, with the record id and its record type at the same index,
        // so they are always cleared and filled together.
        gReportState.repSetIds.clear();
        gReportState.repSetForms.clear();
        for (const auto& [id, formId] : records) {
            gReportState.repSetIds.push_back(id);
            gReportState.repSetForms.push_back(formId);
        }
        gReportState.repSetIds.push_back(999999); // a record of a record type that is gone
        gReportState.repSetForms.push_back(424242);
        gReportState.repSetCount = int32_t(gReportState.repSetIds.size());
        // Only the two Items records belong to the run; the set itself has four entries, with the
        // record of another type and the one whose type is gone.
        gRepRecCount = 2;
        // The run works on copies of the style and its areas. Tests rely on this when they check
        // that the dialog's changes do not reach the database.
        gRepStyle = styleById(styleId);
        for (int slot = 0; slot < reportStyleSlots; ++slot) {
            const int32_t areaId = gRepStyle.AreaIds[size_t(slot)];
            if (areaId != -1)
                gReportState.repAreas[size_t(slot)] = gDatabase.reportAreas[size_t(repAreaIndex(areaId))];
        }
    }

    // The leading 9 turns up as the item data of the dialog's one record entry, and the rest, "F"
    // and the folder id, as its record set text.
    QString folderSet() const { return QStringLiteral("9 F ") + QString::number(folder); }

    // Opens the dialog through its launcher and works it while it is shown; whatever is left
    // shown afterwards is cancelled.
    void openDialog(const QString& where, int32_t styleId, const std::function<void(PrinterForm&)>& work)
    {
        // The steps run in a callback. Without this flag a dialog that never opened would skip all
        // checks and the test would pass.
        bool shown = false;
        // The answer has to be registered first, because the launcher returns only after the
        // window is closed.
        driver::answerNextModal([&](QWidget* window) {
            shown = true;
            auto* dialog = qobject_cast<PrinterForm*>(window);
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            // If the steps left the window open, it is cancelled here, or the launcher would go on
            // waiting.
            if (dialog->isVisible())
                driver::click(dialog->CancelButt);
        });
        suShowPrintDialog(VarStore{}, RecordData{}, where, styleId, 0);
        EXPECT_TRUE(shown);
    }

    static QStringList entries(const ui::ComboBox* combo)
    {
        QStringList list;
        for (int i = 0; i < combo->ListCount(); ++i)
            list << combo->List(i);
        return list;
    }

    // Pages of a PDF file as pdfinfo counts them; -1 without pdfinfo.
    static int pdfPages(const QString& file)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            return -1;
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        info.waitForFinished(korva::testing::eventWaitMs);
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
            // "Pages:" has six characters, so the rest of the line is the number. If pdfinfo runs
            // but prints no such line the result is 0, which fails the callers' checks, while -1
            // makes them skip the count.
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        }
        return 0;
    }

    // The two record types are kept as form indexes, while the folder and the styles below are
    // kept as ids.
    int16_t items = 0;
    int16_t others = 0;
    int32_t folder = 0;
    std::vector<std::pair<int32_t, int32_t>> records;
    int32_t itemsList = 0;
    int32_t itemsLabels = 0;
    int32_t itemsSystem = 0;
    int32_t othersList = 0;
    // The directory and the PDF files in it are deleted when the fixture object goes.
    QTemporaryDir output;
};

TEST_F(PrinterFormTest, FilePrintOpensTheDialogAndCancelHidesIt)
{
    bool shown = false;
    // Written out instead of using openDialog, since this test comes in through the main window's
    // menu and not through the launcher.
    driver::answerNextModal([&](QWidget* window) {
        shown = true;
        auto* dialog = qobject_cast<PrinterForm*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), txGetText(475, 0));
        EXPECT_EQ(dialog->Label7->Caption(), txGetText(470, 2));
        driver::click(dialog->CancelButt);
    });
    driver::find<ui::Menu>(QStringLiteral("MainForm.mnuPrint"))->action()->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(gPrinterForm().isVisible());
    // The window stays loaded and keeps its state, which the test of the variable texts depends
    // on.
    EXPECT_TRUE(gPrinterForm().isLoaded()) << "Cancel only hides the window";
}

TEST_F(PrinterFormTest, ChoosesRecordsRecordTypeAndStyle)
{
    // With -1 no style is asked for and the dialog picks the default one, so the run is prepared
    // for the labels style to match.
    seedRun(itemsLabels);
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        ASSERT_EQ(f.WhereCombo->ListCount(), 1) << "a folder's record set is its one entry";
        EXPECT_EQ(f.WhereCombo->ItemData(0), 9);
        EXPECT_EQ(f.WhereCombo->ListIndex(), 0);
        EXPECT_EQ(f.prnRecordSetVarSS, QStringLiteral("F ") + QString::number(folder));
        EXPECT_EQ(entries(f.FormCombo), (QStringList{QStringLiteral("Items"), QStringLiteral("Others")}))
            << "the record of a record type that is gone is passed over";
        EXPECT_EQ(entries(f.TmpCombo), (QStringList{QStringLiteral("Items list"), QStringLiteral("Items labels")}))
            << "a system style is offered only when asked for";
        EXPECT_EQ(f.TmpCombo->Text(), QStringLiteral("Items labels")) << "the style used by default";
        EXPECT_EQ(f.shownStyleId(), itemsLabels);
        EXPECT_TRUE(f.PrintButt(0)->isEnabled());
        EXPECT_FALSE(f.AlertLab->isVisibleTo(&f));

        // Changing the record type refills the style list. Going back to Items selects the default
        // style again, and only a choice in the list itself changes that.
        driver::choose(f.FormCombo, QStringLiteral("Others"));
        EXPECT_EQ(entries(f.TmpCombo), QStringList{QStringLiteral("Others list")});
        driver::choose(f.FormCombo, QStringLiteral("Items"));
        EXPECT_EQ(f.TmpCombo->Text(), QStringLiteral("Items labels"));
        driver::choose(f.TmpCombo, QStringLiteral("Items list"));
        EXPECT_EQ(f.shownStyleId(), itemsList);
    });

    // A requested style counts for the first list after an activation, a system style too.
    openDialog(folderSet(), itemsSystem, [&](PrinterForm& f) {
        EXPECT_EQ(f.TmpCombo->Text(), QStringLiteral("Items system"));
        // The request is used up once the first list is filled. When Items is chosen again below,
        // the default style comes back and not the system style.
        EXPECT_EQ(f.TmpCombo->Tag(), QStringLiteral("-1"));
        driver::choose(f.FormCombo, QStringLiteral("Others"));
        driver::choose(f.FormCombo, QStringLiteral("Items"));
        EXPECT_EQ(f.TmpCombo->Text(), QStringLiteral("Items labels"));
    });
}

TEST_F(PrinterFormTest, WithoutRecordsOrStylesTheDialogSaysSo)
{
    // With an empty folder there is no record type to choose, so the dialog hides that list, shows
    // the message and bars printing.
    const int32_t empty = addFolder(mainFolderId, QStringLiteral("Empty"));
    openDialog(QStringLiteral("9 F ") + QString::number(empty), -1, [&](PrinterForm& f) {
        EXPECT_TRUE(f.AlertLab->isVisibleTo(&f));
        EXPECT_EQ(f.AlertLab->Caption(), txGetText(1515, 0));
        EXPECT_FALSE(f.PrintButt(0)->isEnabled());
        EXPECT_FALSE(f.FormCombo->isVisibleTo(&f));
    });

    seedRun(itemsLabels);
    ParSet(styleById(othersList).Options, QStringLiteral("formid"), QStringLiteral("777")); // no style for Others
    // This count is also the index at which the next style will be stored.
    const int32_t stylesBefore = gDatabase.reportStyleCount;
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        // Messages from opening the dialog are dropped, so the next check sees only what choosing
        // Others brings up.
        takeMessages();
        driver::choose(f.FormCombo, QStringLiteral("Others"));
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1551, 0)}) << "the administrator is asked";
        EXPECT_EQ(f.AlertLab->Caption(), txGetText(1515, 1));
        EXPECT_FALSE(f.PrintButt(0)->isEnabled());
        ASSERT_TRUE(f.addTmpButt->isVisibleTo(&f));
        // The task wizard makes the style: an empty one, without opening the designer.
        installWizardWindow();
        // A second modal window opens on top of the print dialog, so its answer is registered from
        // inside the first one's steps.
        driver::answerNextModal([](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            // The click goes near the left edge, at half the height, where the option's mark is,
            // and not to the middle of a wide control.
            driver::click(wizard->UseWizOpt(0), QPoint(8, wizard->UseWizOpt(0)->height() / 2));
            driver::click(wizard->NextButt);
            EXPECT_TRUE(wizard->TmpEditCheck->isVisible()) << "the print dialog is not the designer";
            driver::click(wizard->FinButt);
        });
        driver::click(f.addTmpButt);
        // Stops here if no style was made, because the next line reads the new entry by index.
        ASSERT_EQ(gDatabase.reportStyleCount, stylesBefore + 1);
        EXPECT_EQ(entries(f.TmpCombo), QStringList{gDatabase.reportStyles[size_t(stylesBefore)].Name});
        EXPECT_TRUE(f.PrintButt(0)->isEnabled());
    });
}

TEST_F(PrinterFormTest, TheRecordPanelHidesForOneActivation)
{
    seedRun(itemsLabels);
    bool shown = false;
    // openDialog cannot pass the launcher's last argument, which hides the record panel, so the
    // window is answered here directly.
    driver::answerNextModal([&](QWidget*) {
        shown = true;
        PrinterForm& f = gPrinterForm();
        EXPECT_FALSE(f.Frame1->isVisibleTo(&f));
        // Positions are in twips, and the tolerance of 15 is one pixel at 96 dots per inch.
        // Without the panel the second frame moves up to 0 and the third follows 200 below it.
        EXPECT_NEAR(f.Frame2->Top(), 0, 15);
        EXPECT_NEAR(f.Frame3->Top(), f.Frame2->Height() + 200, 15);
        driver::click(f.CancelButt);
    });
    suShowPrintDialog(VarStore{}, RecordData{}, folderSet(), -1, 0, true);
    EXPECT_TRUE(shown);
    // A normal opening straight afterwards must put the frames back at 1,800 and 4,320, as the
    // same window is used again.
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        EXPECT_TRUE(f.Frame1->isVisibleTo(&f));
        EXPECT_NEAR(f.Frame2->Top(), 1800, 15);
        EXPECT_NEAR(f.Frame3->Top(), 4320, 15);
    });
}

TEST_F(PrinterFormTest, VariableTextsAreHeldForThePrintOnly)
{
    seedRun(itemsLabels);
    // Copies of the areas and options are taken before the dialog opens, to be compared with the
    // store after it closes.
    std::vector<ReportArea> storedAreas(
        gDatabase.reportAreas.begin(), gDatabase.reportAreas.begin() + gDatabase.reportAreaCount);
    QStringList storedOptions;
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
        storedOptions << gDatabase.reportStyles[size_t(i)].Options;
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        ASSERT_NE(f.addText(0), nullptr);
        EXPECT_TRUE(f.addText(0)->isVisibleTo(&f));
        EXPECT_EQ(f.addText(0)->Text(), QStringLiteral("Stock"));
        EXPECT_EQ(f.addLab(0)->Caption(), QStringLiteral("Title:"));
        EXPECT_TRUE(f.addUpdateButt->isVisibleTo(&f));
        // Emptied first, so that the typing replaces "Stock" and is not added to it.
        f.addText(0)->setText({});
        driver::type(f.addText(0), QStringLiteral("Spring sale"));
        // The last element of the run's record area is the variable text that SetUp appended.
        // Typing alone must leave it at "Stock"; only the Enter below passes the new text on.
        EXPECT_EQ(ParGet(gReportState.repAreas[0].Elements.back().Props, QStringLiteral("spectext")),
            QStringLiteral("Stock"))
            << "the preview takes the text at Update or Enter";
        driver::press(f.addText(0), Qt::Key_Return);
        EXPECT_EQ(ParGet(gReportState.repAreas[0].Elements.back().Props, QStringLiteral("spectext")),
            QStringLiteral("Spring sale"));
        // The number of copies is written to the run's style. The loop over the stored options
        // below shows that it stays there.
        EXPECT_EQ(ParGet(gRepStyle.Options, QStringLiteral("prn_copies")), QStringLiteral("1"));
    });
    for (int32_t i = 0; i < gDatabase.reportAreaCount; ++i) {
        // The sizes must agree before the elements are compared by index.
        ASSERT_EQ(gDatabase.reportAreas[size_t(i)].Elements.size(), storedAreas[size_t(i)].Elements.size());
        for (size_t e = 0; e < storedAreas[size_t(i)].Elements.size(); ++e)
            EXPECT_EQ(
                gDatabase.reportAreas[size_t(i)].Elements[e].Props, storedAreas[size_t(i)].Elements[e].Props);
    }
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
        EXPECT_EQ(gDatabase.reportStyles[size_t(i)].Options, storedOptions[i]) << "no style changed";

    // The text typed stays with the dialog for its next use.
    seedRun(itemsLabels);
    // seedRun has just copied the stored areas again, with "Stock" in them. "Spring sale" in the
    // run can therefore only come from the dialog, which kept the typed text and applied it on
    // opening.
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        EXPECT_EQ(f.addText(0)->Text(), QStringLiteral("Spring sale"));
        EXPECT_EQ(ParGet(gReportState.repAreas[0].Elements.back().Props, QStringLiteral("spectext")),
            QStringLiteral("Spring sale"));
    });
}

TEST_F(PrinterFormTest, PagesZoomAndScroll)
{
    seedRun(itemsLabels);
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        EXPECT_EQ(f.PageLab->Caption(), QStringLiteral("1/1"));
        for (ui::Button* b : {f.PageButt1, f.PageButt2, f.PageButt3, f.PageButt4})
            EXPECT_FALSE(b->isEnabled()) << "one page";
        // The count is set by hand, so that paging can be tested without a report that really has
        // three pages. ShowPage then brings the label and buttons into line.
        gReportState.repPageCount = 3;
        f.ShowPage();
        EXPECT_FALSE(f.PageButt1->isEnabled());
        EXPECT_FALSE(f.PageButt2->isEnabled());
        EXPECT_TRUE(f.PageButt3->isEnabled());
        EXPECT_TRUE(f.PageButt4->isEnabled());
        driver::click(f.PageButt4);
        EXPECT_EQ(f.PageLab->Caption(), QStringLiteral("3/3"));
        EXPECT_FALSE(f.PageButt3->isEnabled());
        driver::click(f.PageButt2);
        EXPECT_EQ(f.PageLab->Caption(), QStringLiteral("2/3"));
        // The page number counts from 0, while the label counts from 1: "2/3" is page 1.
        EXPECT_EQ(gReportState.repCurPage, 1);

        EXPECT_EQ(f.zoomStep(), 2);
        // Step n shows the page at (n + 1) / 5 of its full size: 3/5 at step 2, 1/5 at step 0 and
        // the whole size at step 4.
        EXPECT_NEAR(f.PageImage->Width(), f.PagePic->Width() * 3 / 5, 15);
        driver::click(f.ScMinusButt);
        driver::click(f.ScMinusButt);
        EXPECT_EQ(f.zoomStep(), 0);
        EXPECT_FALSE(f.ScMinusButt->isEnabled());
        EXPECT_NEAR(f.PageImage->Width(), f.PagePic->Width() / 5, 15);
        EXPECT_EQ(f.HScroll1->Max(), 0) << "a small page is centred";
        for (int i = 0; i < 4; ++i)
            driver::click(f.ScPlusButt);
        EXPECT_EQ(f.zoomStep(), 4);
        EXPECT_FALSE(f.ScPlusButt->isEnabled());
        EXPECT_NEAR(f.PageImage->Width(), f.PagePic->Width(), 15);
        // The range must go beyond 3, or the wheel step below would be cut off at the end of the
        // bar.
        ASSERT_GT(f.VScroll1->Max(), 3);
        EXPECT_NEAR(f.PageImage->Top(), 500, 15) << "a scrolled page starts 500 twips from the top";
        // -120 is one notch of a standard wheel turned towards the user, which scrolls down.
        winOnWheel(&f, -120);
        EXPECT_EQ(f.VScroll1->Value(), 3) << "one notch moves three steps";
        // Each scroll step moves the page by 500 twips, so three steps take its top from 500 to
        // -1,000.
        EXPECT_NEAR(f.PageImage->Top(), 500 - 3 * 500, 15);
        EXPECT_NEAR(f.ShadowX->Left(), f.PageImage->Left() + f.PageImage->Width() - 20, 15);
        // Two steps back from 4 give the opening zoom again for the screenshot.
        driver::click(f.ScMinusButt);
        driver::click(f.ScMinusButt);
        driver::screenshot(&f, shots() + QStringLiteral("/PrinterForm.png"));
    });
}

TEST_F(PrinterFormTest, PrintsAllPagesOrThePageShownToPdf)
{
    seedRun(itemsLabels);
    const QString all = output.filePath(QStringLiteral("all.pdf"));
    const QString one = output.filePath(QStringLiteral("one.pdf"));
    openDialog(folderSet(), -1, [&](PrinterForm& f) {
        // Set by hand again, so that printing all pages and printing one give files of different
        // length.
        gReportState.repPageCount = 3;
        f.ShowPage();
        // The file dialog's answer is registered before the click, which opens that dialog.
        answerFileDialog(all);
        driver::click(f.PrintButt(0));
        EXPECT_TRUE(f.isVisible()) << "printing leaves the dialog open";
        // Moves to page 1, so the single page printed is not simply the first one.
        driver::click(f.PageButt3);
        driver::click(f.PrintOpt(1), QPoint(6, f.PrintOpt(1)->height() / 2));
        // If the click missed the option, the next print would hold all pages, so the test stops
        // here.
        ASSERT_TRUE(f.PrintOpt(1)->Value());
        answerFileDialog(one);
        driver::click(f.PrintButt(0));
        EXPECT_EQ(gReportState.repCurPage, 1) << "the page shown stays";
        // An empty answer stands for cancelling the file dialog.
        answerFileDialog({});
        driver::click(f.PrintButt(0)); // cancelled: nothing printed
        // The window outlives the test, so the choice goes back to all pages and is not left for a
        // later one.
        driver::click(f.PrintOpt(0), QPoint(6, f.PrintOpt(0)->height() / 2));
    });
    ASSERT_TRUE(QFile::exists(all));
    ASSERT_TRUE(QFile::exists(one));
    // Without pdfinfo the page counts are skipped and only the existence of the files is checked.
    if (const int pages = pdfPages(all); pages >= 0) {
        EXPECT_EQ(pages, 3);
        EXPECT_EQ(pdfPages(one), 1);
    }
}

TEST_F(PrinterFormTest, PrintsAtOnceWithoutShowingTheDialog)
{
    seedRun(itemsLabels);
    const QString file = output.filePath(QStringLiteral("atonce.pdf"));
    answerFileDialog(file);
    // The final 1 asks for printing at once, where the other tests pass 0 to see the dialog. No
    // window answer is registered, only the one for the file dialog.
    suShowPrintDialog(VarStore{}, RecordData{}, folderSet(), itemsList, 1);
    EXPECT_FALSE(gPrinterForm().isVisible());
    EXPECT_TRUE(gPrinterForm().PrintButt(0)->Tag().isEmpty());
    ASSERT_TRUE(QFile::exists(file));
    if (const int pages = pdfPages(file); pages >= 0) {
        EXPECT_EQ(pages, 1);
    }
}

TEST_F(PrinterFormTest, WithoutAUsablePrinterTheUserIsTold)
{
    setPrinterCheck([] { return false; });
    takeMessages();
    // No window answer is registered, since the launcher should stop at the message. Earlier
    // messages were taken away first, so the list compared below holds this one alone.
    suShowPrintDialog(VarStore{}, RecordData{}, folderSet(), -1, 0);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1567, 1)});
    EXPECT_FALSE(gPrinterForm().isVisible());
}

// The preview draws the report as it prints: a list of two tall records fills two pages.
TEST_F(PrinterFormTest, ThePreviewShowsThePagesOfTheReport)
{
    // The stored style is changed before the dialog opens. There is no seedRun here, so the page
    // count checked below does not come from a run filled in by hand.
    ReportStyle& style = styleById(itemsList);
    // A new element of the kind at the top, 6,000 x height twips, with the properties.
    auto add = [](ReportArea& area, int16_t kind, int32_t top, int32_t height,
                   std::initializer_list<std::pair<const char*, QString>> props) {
        // repAppendElement gives the index of the new element, and the reference is used only
        // until the next one is added.
        ReportElement& e = area.Elements[size_t(repAppendElement(area))];
        e.Kind = kind;
        e.Left = 0;
        e.Top = top;
        e.Width = 6000;
        e.Height = height;
        for (const auto& [key, value] : props)
            ParSet(e.Props, QString::fromUtf8(key), value);
    };
    ReportArea& top = gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[RepSlot::PageTop]))];
    top.Height = 600;
    add(top, 0, 100, 400, {{"text", QStringLiteral("Stock list")}});
    ReportArea& bottom = gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[RepSlot::PageBottom]))];
    bottom.Height = 500;
    add(bottom, 3, 100, 300, {{"spec", QStringLiteral("1")}});
    ReportArea& record = gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[RepSlot::Record]))];
    add(record, 1, 0, 400, {{"field", QString::number(element(items, 0).Id)}});
    // The ellipse ends at 9,500 twips, so two records together need 19,000 and do not share a
    // page. The fill 16744576 is light blue: 255 for blue, 128 for green and 128 for red in the
    // lowest byte.
    add(record, 5, 500, 9000, {{"fig_i", QStringLiteral("0")}, {"bkcol", QStringLiteral("16744576")}});
    // The list style is asked for by id, because the dialog would otherwise choose the labels as
    // the default.
    openDialog(folderSet(), itemsList, [&](PrinterForm& f) {
        EXPECT_EQ(gReportState.repPageCount, 2);
        EXPECT_EQ(f.PageLab->Caption(), QStringLiteral("1/2"));
        driver::screenshot(&f, shots() + QStringLiteral("/PrinterForm-preview.png"));
    });
}

} // namespace
} // namespace korva
