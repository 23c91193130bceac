// The report-style designer window through its opener and the window driver: the style tree, the
// column of area bars, switching areas, the style commands and options, the style panel, the
// menu commands and closing with saving.
#include "report/ReportModelFixture.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "dialogs/EditorLaunch.h"
#include "forms/MainRecordShow.h"
#include "options/OptionsForm.h"
#include "options/ReportStylePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "report/DesignMarks.h"
#include "report/ReportState.h"
#include "reportdesigner/AreaForm.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/Database.h"
#include "store/ReportAreas.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::ordersFormId;
using testing::stockFormId;

// Works the real designer window against a small in-memory report model and checks both the window
// and the model. Each test starts from three styles: two for the stock record type with one for
// orders between them, so that grouping by record type and order in the model can be told apart.
// Most tests pass their steps to openDesigner, which runs them while the window is up and then
// closes it. Edits go first to the form's working copy, CurArea, and reach the model when the area
// is switched or the window closes, which is why several checks come after openDesigner returns.
class AreaFormTest : public testing::ReportModelFixture {
protected:
    void SetUp() override
    {
        ReportModelFixture::SetUp();
        gReportDesignerState.areaFormActivations = 1; // the first activation of a run is tested by itself
        // The order of these calls fixes the indexes: stock1 is style 0, orders1 is 1 and stock2
        // is 2. Tests rely on it when they write areaOf(0, ...) for stock1, compare CurStyle with
        // a number or expect a clone at index 3.
        stock1 = addStyle(stockFormId, "Stock list", { { "use_by_default", "1" } });
        orders1 = addStyle(ordersFormId, "Orders list", {});
        stock2 = addStyle(stockFormId, "Stock labels", {});
        // Two elements in the record area of the first style, one far down the title area.
        ReportArea& record = areaOf(0, 0);
        // The elements end at 400 (100 + 300) and 900 (600 + 300), both inside the 1500.
        record.Height = 1500;
        record.Elements = { textElement(1, 100, 100), textElement(2, 2000, 600) };
        // Count and next id are kept by hand next to the list: two elements with ids 1 and 2, so
        // the next free id is 3.
        record.ElementCount = 2;
        record.NextElementId = 3;
        areaOf(0, 3).Height = 800;
    }
    void TearDown() override
    {
        driver::dropAnswers();
        // Problems the driver gathered and the test did not take itself fail the test here. The
        // base fixture is torn down last, the reverse of SetUp.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        ReportModelFixture::TearDown();
    }

    static ReportElement textElement(int32_t id, int32_t left, int32_t top)
    {
        ReportElement element;
        element.Id = id;
        element.Left = left;
        element.Top = top;
        element.Width = 1200;
        element.Height = 300;
        element.Props = testing::params({ { "text", "Hello" } });
        return element;
    }

    static int32_t addStyle(
        int32_t formId, const char* name, std::initializer_list<std::pair<const char*, const char*>> options)
    {
        // The new style is read back from the end of the list, and the given options are then set
        // on top of whatever options it was created with. The id is returned because it still
        // names the style after a move or a deletion has changed its index.
        repCreateReportStyle(formId, QString::fromUtf8(name));
        ReportStyle& style = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
        for (const auto& [key, value] : options)
            ParSet(style.Options, QString::fromUtf8(key), QString::fromUtf8(value));
        return style.Id;
    }

    static const ReportStyle& styleById(int32_t id)
    {
        // The index is looked up anew on each call, so the result is right after styles have
        // moved. The id must name an existing style, as the index is used without a check. Do not
        // hold the reference across a command that moves, adds or deletes styles.
        return gDatabase.reportStyles[size_t(repStyleIndex(id, true))];
    }
    // Slots are not the rows of the bars on screen: slot 0 is the record area in row 3, slot 1 is
    // row 0, slot 3 is the title in row 1, and slot 4 is the summary in row 4.
    static int32_t areaIdOf(int32_t styleId, int slot) { return styleById(styleId).AreaIds[size_t(slot)]; }
    // Built from the style's id and not its index, so a key finds the same style after a move; id
    // 12 gives "temp12".
    static QString nodeKey(int32_t styleId) { return QStringLiteral("temp") + QString::number(styleId); }
    static QStringList styleNames()
    {
        // Names come in model order, which is what the move and delete tests compare; the tree
        // groups by record type and would hide it.
        QStringList names;
        for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
            names << gDatabase.reportStyles[size_t(i)].Name;
        return names;
    }

    // Opens the designer on the area and works it while it is shown; then closes it as the user
    // would, if it is still shown.
    static void openDesigner(int32_t areaId, const std::function<void(AreaForm&)>& work)
    {
        bool shown = false;
        // The handler must be queued before the opener is called, because showAreaDesigner returns
        // only after the window has closed. A failed ASSERT inside work leaves only that function,
        // so the closing below still runs.
        driver::answerNextModal([&](QWidget* window) {
            shown = true;
            auto* form = qobject_cast<AreaForm*>(window);
            ASSERT_NE(form, nullptr);
            work(*form);
            // Some tests close the window themselves, through the menu or with a changed global
            // state; closing again would run the closing steps twice.
            if (form->isVisible())
                form->close();
        });
        showAreaDesigner(areaId);
        // Without this flag a test would pass with none of its checks run if the opener showed no
        // window.
        EXPECT_TRUE(shown);
        EXPECT_FALSE(gAreaForm().isLoaded()) << "the opener unloads the window";
    }

    static void pressStyleButton(AreaForm& form, const char* key)
    {
        QAction* button = form.RSBar->Button(QString::fromLatin1(key));
        // A missing key ends only this helper; the calling test goes on with the failure recorded.
        ASSERT_NE(button, nullptr);
        button->trigger();
    }

    static QString shots() { return QStringLiteral(KORVA_SCREENSHOT_DIR); }

    // Ids and not indexes, since the tests move and delete styles.
    int32_t stock1 = 0;
    int32_t orders1 = 0;
    int32_t stock2 = 0;
};

TEST_F(AreaFormTest, OpeningListsTheStylesByRecordTypeAndShowsTheAreasStyle)
{
    // An area of a record type that no longer exists goes when the designer opens.
    repAppendArea();
    gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 1)].FormId = 4242;
    // The id is noted before the designer opens, because opening removes the area and its place in
    // the list no longer identifies it.
    const int32_t orphanId = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 1)].Id;

    openDesigner(areaIdOf(stock2, 3), [&](AreaForm& form) {
        EXPECT_EQ(repAreaIndex(orphanId), -1);
        EXPECT_EQ(form.Caption(), txGetText(1550, 0));
        ui::TreeView& tree = *form.TmpList;
        ASSERT_EQ(tree.topLevelItemCount(), 2)
            << "one node per record type, in the order of their first style";
        QTreeWidgetItem* stock = tree.topLevelItem(0);
        EXPECT_EQ(ui::TreeView::NodeKey(stock), QStringLiteral("form7"));
        EXPECT_EQ(stock->text(0), txGetText(1601, 0) + QStringLiteral(" Stock"));
        ASSERT_EQ(stock->childCount(), 2);
        EXPECT_EQ(ui::TreeView::NodeKey(stock->child(0)), nodeKey(stock1));
        EXPECT_EQ(ui::TreeView::NodeKey(stock->child(1)), nodeKey(stock2));
        EXPECT_EQ(ui::TreeView::NodeKey(tree.topLevelItem(1)->child(0)), nodeKey(orders1));
        EXPECT_EQ(ui::TreeView::NodeKey(tree.SelectedItem()), nodeKey(stock2));

        EXPECT_EQ(form.CurStyle, repStyleIndex(stock2, true));
        EXPECT_EQ(form.CurSlot, 3);
        EXPECT_EQ(form.CurArea.Id, areaIdOf(stock2, 3));
        EXPECT_EQ(form.RepNameText->Text(), QStringLiteral("Stock labels"));
        EXPECT_EQ(form.ClipCount, 0);

        // The title (slot 3) is row 1: the top of page stands above it, the rest below.
        const double strip = form.BarHeight;
        // The bar above ends at minus the strip's height, which leaves room for the strip of row 1
        // up to 0. Rows 2 to 5 are then stacked from 0, each starting where the one before ends:
        // with heights of 500 and 700 for rows 2 and 3, rows 2, 3 and 4 stand at 0, 500 and 1200.
        EXPECT_EQ(form.ViewPicB(0)->Tag().toDouble(), -strip - form.ViewPicB(0)->Height());
        double below = 0;
        for (int16_t row = 2; row < 6; ++row) {
            EXPECT_EQ(form.ViewPicB(row)->Tag().toDouble(), below) << "row " << row;
            below += form.ViewPicB(row)->Height();
        }
        // The bar of the area shown has the lavender strip with the blue line; the others white.
        EXPECT_EQ(driver::pixel(form.ViewPicB(1), 40, 1), QColor(0, 0, 255));
        EXPECT_EQ(driver::pixel(form.ViewPicB(1), 40, 5), QColor(230, 220, 255));
        EXPECT_EQ(driver::pixel(form.ViewPicB(0), 40, 5), QColor(255, 255, 255));
        QDir().mkpath(shots());
        driver::screenshot(&form, shots() + QStringLiteral("/area_designer.png"));
    });
}

TEST_F(AreaFormTest, AnIdThatNamesNoAreaOpensTheFirstArea)
{
    for (const int32_t id : { -1, 0, 99999 }) {
        SCOPED_TRACE(id);
        openDesigner(id, [&](AreaForm& form) {
            EXPECT_EQ(form.CurAreaIndex, 0);
            EXPECT_EQ(form.CurStyle, 0);
            EXPECT_EQ(ui::TreeView::NodeKey(form.TmpList->SelectedItem()), nodeKey(stock1));
        });
    }
}

TEST_F(AreaFormTest, TheTreeOpensAStylesRecordAreaAndItsRightButtonShowsTheStyleMenu)
{
    // Opened on the summary and not the record area, so that a record-type node which wrongly
    // opened a record area would show up as a changed CurArea.
    openDesigner(areaIdOf(stock1, 4), [&](AreaForm& form) {
        ui::TreeView& tree = *form.TmpList;
        const QRect recordType = tree.visualItemRect(tree.Node(QStringLiteral("form9")));
        driver::click(tree.viewport(), recordType.center());
        EXPECT_EQ(form.CurArea.Id, areaIdOf(stock1, 4)) << "a record-type node opens nothing";

        const QRect orders = tree.visualItemRect(tree.Node(nodeKey(orders1)));
        driver::click(tree.viewport(), orders.center());
        EXPECT_EQ(form.CurArea.Id, areaIdOf(orders1, 0)) << "a style node opens its record area";

        // Both answers are queued before the right click, since the menu and the name box it leads
        // to are run within that click. The empty optional stands for a cancelled box.
        driver::answerNextPopup(txGetText(1553, 1));
        testing::answerInputBox(std::nullopt);
        driver::click(tree.viewport(), orders.center(), Qt::RightButton);
        EXPECT_TRUE(driver::takeProblems().isEmpty())
            << "the style menu popped up and its clone asked for a name";
        EXPECT_EQ(gDatabase.reportStyleCount, 3) << "a cancelled name clones nothing";
    });
}

TEST_F(AreaFormTest, SwitchingAreasKeepsEachSlotsViewAndWritesTheWorkingCopyBack)
{
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        // Marks on two bars tell which bars are drawn again.
        const int32_t red = ui::rgb(255, 0, 0);
        // At 15 twips a pixel the box from 300 to 600 covers pixels 20 to 40, so the pixel at 30,
        // 30 read later lies inside it. Drawing the bar again wipes the mark; a bar left alone
        // keeps it.
        form.ViewPicB(5)->Line(300, 300, 600, 600, red, ui::LineKind::FilledBox);
        form.ViewPicB(4)->Line(300, 300, 600, 600, red, ui::LineKind::FilledBox);

        // Only the working copy is changed here. The model must show 1700 after the click on
        // another bar, which proves that switching writes the copy back before loading the next
        // area.
        form.CurArea.Height = 1700;
        gReportState.VIEW_DY = 500;
        // Row 4 is the summary (slot 4).
        driver::click(form.ViewPicB(4), QPoint(100, 3));
        EXPECT_EQ(form.CurSlot, 4);
        EXPECT_EQ(areaOf(0, 0).Height, 1700) << "the record area went back into the model";
        EXPECT_EQ(gReportState.VIEW_DY, 0) << "the summary starts at its own position";
        EXPECT_EQ(form.SelIndex, -1);
        EXPECT_EQ(driver::pixel(form.ViewPicB(5), 30, 30), QColor(255, 0, 0))
            << "the bottom bar was not drawn again";
        EXPECT_NE(driver::pixel(form.ViewPicB(4), 30, 30), QColor(255, 0, 0)) << "the bar entered was";
        QDir().mkpath(shots());
        driver::screenshot(&form, shots() + QStringLiteral("/area_designer_summary.png"));

        driver::click(form.ViewPicB(3), QPoint(100, 3));
        EXPECT_EQ(form.CurSlot, 0);
        EXPECT_EQ(gReportState.VIEW_DY, 500) << "the record area comes back where it was";

        // Going to another style and back drops the remembered offsets: the 500 that survived the
        // switch between slots of one style must now be 0.
        form.TmpList_NodeClick(form.TmpList->Node(nodeKey(stock2)));
        form.TmpList_NodeClick(form.TmpList->Node(nodeKey(stock1)));
        EXPECT_EQ(gReportState.VIEW_DY, 0) << "another style starts every area at the top";
    });
}

TEST_F(AreaFormTest, AnAreaTallerThanTheViewGivesABarOfTheGreatestHeight)
{
    // Slot 1 is shown by row 0, whose bar is cut to 12000. Row 1 shows slot 3, which SetUp made
    // 800 high, and gives the uncut case: the strip plus the area's own height.
    areaOf(0, 1).Height = 20000;
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        EXPECT_EQ(form.ViewPicB(0)->Height(), 12000);
        EXPECT_NEAR(form.ViewPicB(1)->Height(), form.BarHeight + 800, 15) << "within a pixel";
    });
}

TEST_F(AreaFormTest, MovingAStyleSwapsItWithTheNearestOfItsRecordType)
{
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        // The nearest stock style below index 0 is at index 2, so the two change places and the
        // orders style between them stays at 1. CurStyle must follow the moved style from 0 to 2.
        pressStyleButton(form, "down");
        EXPECT_EQ(styleNames(), QStringList({ "Stock labels", "Orders list", "Stock list" }));
        EXPECT_EQ(form.CurStyle, 2);
        EXPECT_EQ(ui::TreeView::NodeKey(form.TmpList->SelectedItem()), nodeKey(stock1));

        // The other stock style is now at index 0 with nothing above it, so the list must stay as
        // it is.
        form.TmpList_NodeClick(form.TmpList->Node(nodeKey(stock2)));
        pressStyleButton(form, "up");
        EXPECT_EQ(styleNames(), QStringList({ "Stock labels", "Orders list", "Stock list" }))
            << "nothing above it";
    });
}

TEST_F(AreaFormTest, ANewStyleComesFromTheWizardAndTheLastStyleOpens)
{
    testing::loginAdministrator({}, {});
    installWizardWindow();
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        bool asked = false;
        // The wizard runs inside the button press, so its handler is queued first. Cancelling
        // leaves three styles; the last is stock2, not the stock1 the designer was opened on, so
        // the change of style can be seen.
        driver::answerNextModal([&](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            asked = true;
            driver::click(wizard->CancelButt);
        });
        pressStyleButton(form, "new");
        EXPECT_TRUE(asked);
        EXPECT_EQ(form.CurStyle, gDatabase.reportStyleCount - 1) << "without a new style the last one opens";
        EXPECT_EQ(form.CurArea.Id, areaIdOf(stock2, 0));
    });
}

TEST_F(AreaFormTest, CloningCopiesTheStyleWithSixNewAreas)
{
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        QString proposed;
        // The callback reads the box's text to catch the proposed name, which the given answer
        // then replaces.
        testing::answerInputBox(
            QStringLiteral("Stock copy"), [&](InputForm& box) { proposed = box.Text1->Text(); });
        pressStyleButton(form, "clone");
        EXPECT_EQ(proposed, QStringLiteral("Stock list - clone"));
        ASSERT_EQ(gDatabase.reportStyleCount, 4);
        // The clone is appended, so it has index 3. The reference is taken only after the command,
        // when the list has its new size.
        const ReportStyle& clone = gDatabase.reportStyles[3];
        EXPECT_EQ(clone.Name, QStringLiteral("Stock copy"));
        EXPECT_EQ(ParGet(clone.Options, QStringLiteral("use_by_default")), QStringLiteral("1"));
        for (int slot = 0; slot < reportStyleSlots; ++slot) {
            SCOPED_TRACE(slot);
            // Each slot needs an area of its own that exists in the model; a shared id would make
            // an edit of the clone change the original too.
            EXPECT_NE(clone.AreaIds[size_t(slot)], areaIdOf(stock1, slot));
            EXPECT_GE(repAreaIndex(clone.AreaIds[size_t(slot)]), 0);
        }
        const ReportArea& copied = gDatabase.reportAreas[size_t(repAreaIndex(clone.AreaIds[0]))];
        ASSERT_EQ(copied.ElementCount, 2);
        EXPECT_EQ(copied.Elements[1].Left, 2000);
        EXPECT_EQ(form.CurStyle, 3) << "the clone is shown";
        EXPECT_EQ(form.TmpList->Node(nodeKey(clone.Id))->text(0), QStringLiteral("Stock copy"));
    });
}

TEST_F(AreaFormTest, DeletingAsksAndKeepsTheLastStyle)
{
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    openDesigner(areaIdOf(stock2, 0), [&](AreaForm& form) {
        QString question;
        testing::answerMessage(&question, QMessageBox::No);
        pressStyleButton(form, "delete");
        EXPECT_EQ(question, glFillPlaceholder(txGetText(1567, 0), QStringLiteral("Stock labels")));
        EXPECT_EQ(gDatabase.reportStyleCount, 3);

        // Counted after the refused deletion and before the accepted one. A style owns one area
        // per slot, so six must go with it.
        const int32_t areas = gDatabase.reportAreaCount;
        testing::answerMessage(&question, QMessageBox::Yes);
        pressStyleButton(form, "delete");
        EXPECT_EQ(styleNames(), QStringList({ "Stock list", "Orders list" }));
        EXPECT_EQ(gDatabase.reportAreaCount, areas - 6);
        EXPECT_EQ(form.CurStyle, 0) << "the first style opens";

        testing::answerMessage(&question, QMessageBox::Yes);
        pressStyleButton(form, "delete");
        EXPECT_EQ(styleNames(), QStringList({ "Orders list" }));
        EXPECT_EQ(form.RepNameText->Text(), QStringLiteral("Orders list"))
            << "the panel shows the style now first";
        // With one style left the command shows a different text and deletes nothing, so the model
        // keeps at least one style for the designer to show.
        testing::answerMessage(&question);
        pressStyleButton(form, "delete");
        EXPECT_EQ(question, txGetText(552, 2));
        EXPECT_EQ(gDatabase.reportStyleCount, 1);
    });
}

TEST_F(AreaFormTest, ThePanelRenamesTheStyleAndSetsItsColumns)
{
    openDesigner(areaIdOf(orders1, 0), [&](AreaForm& form) {
        EXPECT_EQ(form.RSColCombo->ListCount(), 4);
        // Setting the text is enough: the model and the tree node are both checked at once, with
        // no confirming step between.
        form.RepNameText->setText(QStringLiteral("Order sheet"));
        EXPECT_EQ(styleById(orders1).Name, QStringLiteral("Order sheet"));
        EXPECT_EQ(form.TmpList->Node(nodeKey(orders1))->text(0), QStringLiteral("Order sheet"));
        // The list position is stored as it is: entry 2 becomes "2" in col_n, which the canvas
        // draws as three columns.
        driver::choose(form.RSColCombo, 2);
        EXPECT_EQ(ParGet(styleById(orders1).Options, QStringLiteral("col_n")), QStringLiteral("2"));
    });
}

// Picking the group field writes it into the dialog's copy at once; grouping is still set up
// when the style had none before.
TEST_F(AreaFormTest, SwitchingGroupingOnInTheOptionsSetsTheRecordAreaUp)
{
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        // The options dialog and the field list both open during the button click further down, so
        // both answers are queued before it.
        driver::answerNextModal([](QWidget* window) {
            auto* dialog = qobject_cast<OptionsForm*>(window);
            ASSERT_NE(dialog, nullptr);
            ReportStylePage& page = *dialog->reportStyle;
            page.RSGroupCheck->setValue(1);
            driver::choose(page.prnGroupCombo, 1);
            page.RSDefCheck->setValue(1);
            driver::click(dialog->OkButt);
        });
        testing::answerList(QString()); // no field for the group total
        driver::click(form.RepModButt(0));
        const ReportStyle& style = styleById(stock1);
        EXPECT_GT(ParGetNum(style.Options, QStringLiteral("group_by")), 0);
        EXPECT_EQ(ParGet(style.Options, QStringLiteral("group_line0")), QStringLiteral("450"));
        // Copy and model are compared with each other and not with a fixed number. If grouping
        // changed only the model, closing the designer would write the old layout from the copy
        // back over it.
        EXPECT_EQ(form.CurArea.Elements[0].Top, areaOf(0, 0).Elements[0].Top) << "the working copy follows";
        EXPECT_EQ(ParGet(styleById(stock2).Options, QStringLiteral("use_by_default")), QString())
            << "one default style per record type";
    });
}

TEST_F(AreaFormTest, ClosingWritesTheAreaBackAndSavesTheHead)
{
    // The stored bytes are taken before the designer opens, so that a difference afterwards shows
    // the head was really written and not just changed in memory.
    const QByteArray headBefore = elementBytes(1);
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        form.CurArea.Elements[0].Left = 777;
        form.mnuExit->action()->trigger();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(areaOf(0, 0).Elements[0].Left, 777);
    EXPECT_NE(elementBytes(1), headBefore) << "the head holds the report styles";

    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        form.CurArea.Elements[0].Left = 888;
        // The flag has to be set while the window closes, so the test closes it itself and then
        // restores 0 for the code that follows. The expected 777 is what the first opening left in
        // the model.
        gDbClosed = -1;
        form.close();
        gDbClosed = 0;
    });
    EXPECT_EQ(areaOf(0, 0).Elements[0].Left, 777) << "with no database open nothing is written back";
}

TEST_F(AreaFormTest, AHeadTheDiskRefusesAtClosingIsReportedAndKeptInMemory)
{
    silenceMessages();
    // Empties the list, so that exactly one message can be expected after the closing.
    takeMessages();
    ParSet(gDbHead.Params, QStringLiteral("note"), QString(20'000, u'n')); // the head must grow
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        form.CurArea.Elements[0].Left = 999;
        // Bound to this block, so the limit covers the closing and not the setting up. The 20,000
        // characters added to the head make sure the save needs more room in the file, which a
        // limit of 0 refuses.
        const testing::FileSizeLimit fullDisk(0);
        form.close();
    });
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The database could not be saved: "))) << shown[0].toStdString();
    EXPECT_EQ(areaOf(0, 0).Elements[0].Left, 999);
}

TEST_F(AreaFormTest, TheGridCommandSwitchesTheGrid)
{
    const bool before = gProgram.areaGridOn;
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        // The shortcut and the menu entry are two ways to the same switch. Using each once also
        // leaves the global setting as it was found.
        driver::press(&form, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(gProgram.areaGridOn, !before);
        form.mnuGrid->action()->trigger();
        EXPECT_EQ(gProgram.areaGridOn, before);
    });
}

TEST_F(AreaFormTest, TheWheelScrollsTheColumnUnlessTheDebugFrameIsShown)
{
    const auto wheelDown = [](AreaForm& form) {
        form.VScroll1->setMax(10);
        form.VScroll1->setValue(0);
        // In Qt an angle delta of 120 is one notch of a common wheel, and a negative one turns it
        // towards the user, which scrolls down. The maximum of 10 leaves room for the three steps.
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&form, &wheel);
        return form.VScroll1->Value();
    };
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        ASSERT_FALSE(form.ViewPicScroll->isVisible()) << "the area fits: the outer bar scrolls";
        EXPECT_EQ(wheelDown(form), 3) << "one notch, three steps";
    });
    // The flag is global, so it is set back after the window has closed; left on, it would stop
    // the wheel in later tests.
    gDialogsState.debugFrameShown = true;
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) { EXPECT_EQ(wheelDown(form), 0); });
    gDialogsState.debugFrameShown = false;
}

TEST_F(AreaFormTest, OnlyTheFirstOpeningOfARunIsMaximised)
{
    // SetUp puts the counter at 1 to keep the other tests out of this case; 0 makes the next
    // activation the first of the run.
    gReportDesignerState.areaFormActivations = 0;
    // The offscreen screen activates no window: the activation is sent as the system would.
    const auto activated = [](AreaForm& form) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activate);
    };
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        activated(form);
        // State 2 is maximised and 0 is normal; the second opening must stay normal although it
        // receives the same event.
        EXPECT_EQ(form.WindowState(), 2);
    });
    openDesigner(areaIdOf(stock1, 0), [&](AreaForm& form) {
        activated(form);
        EXPECT_EQ(form.WindowState(), 0);
        // The window's own width, unless the screen's free area is narrower.
        const int room
            = form.screen()->availableGeometry().width() - (form.frameGeometry().width() - form.width());
        EXPECT_EQ(form.width(), std::min(ui::pixelsFromTwips(AreaForm::areaFormDesignWidth), room));
    });
}

TEST_F(AreaFormTest, TheLauncherOpensTheDesignerOnTheCurrentRecordTypesArea)
{
    testing::loginAdministrator({}, {});
    gCurFormIndex = 1; // Orders
    bool shown = false;
    // The handler is queued by hand because openDesigner calls the opener itself, while here the
    // launcher has to do it. Expecting the area of orders1, which is not the first style, shows
    // that the current record type decides.
    driver::answerNextModal([&](QWidget* window) {
        auto* form = qobject_cast<AreaForm*>(window);
        ASSERT_NE(form, nullptr);
        shown = true;
        EXPECT_EQ(form->CurArea.Id, areaIdOf(orders1, 0));
        form->close();
    });
    int32_t areaId = -1;
    suOpenPrintAreaEditor(areaId);
    // The current record type is global; it is reset before the final check so that nothing
    // carries over to the next test.
    gCurFormIndex = -1;
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace korva
