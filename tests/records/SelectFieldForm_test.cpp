// The selection window's own behaviour: where its list and buttons go with and without a
// prompt, the confirmation a moment after Enter in the list, the sort box in the list and the
// check list, a mode it does not know, and how the list and check-list modes look.
#include "dialogs/ListPicker.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

const QString selectionShotDir = QStringLiteral(KORVA_SCREENSHOT_DIR) + QStringLiteral("/find");

// Holds the parallel lists the picker takes: the entries at one index belong together, and count
// must match their length. add() keeps them in step and returns the object, so that calls can be
// chained.
struct Items {
    QStringList keys, captions, icons;
    int32_t count = 0;
    Items& add(const QString& key, const QString& caption, const QString& icon = QStringLiteral("doc_db"))
    {
        suAddListItem(keys, captions, icons, count, key, caption, icon);
        return *this;
    }
    QString pick(const QString& label = {})
    {
        // The captions come before the keys here, the reverse of add(). The first key is passed as
        // the current one; value(0) gives an empty string if there are no items. The call returns
        // when the window closes, so the answer must be set up before it.
        return suPickFromList(captions, keys, icons, int16_t(count), false, keys.value(0), QStringLiteral("Choose"), label);
    }
};

// Pears, apples and a cherry in the caller's order; as a check list with the apple ticked.
Items fruit(bool checks)
{
    // A check list is marked in the captions: character 8, then 1 for ticked or 0 for not, then
    // the text. The apple becomes character 8, 1, Apple, while without checks it is plain Apple.
    const QString mark = checks ? QString(QChar(8)) : QString();
    Items items;
    items.add(QStringLiteral("p"), mark + (checks ? QStringLiteral("0") : QString()) + QStringLiteral("Pear"))
        .add(QStringLiteral("a"), mark + (checks ? QStringLiteral("1") : QString()) + QStringLiteral("Apple"), QStringLiteral("open"))
        .add(QStringLiteral("c"), mark + (checks ? QStringLiteral("0") : QString()) + QStringLiteral("Cherry"), QStringLiteral("net"));
    return items;
}

void answerPicker(std::function<void(SelectFieldForm&)> act)
{
    // The action is copied into the handler, which runs only when the picker opens, after this
    // function has returned. Locals that the action captures by reference must therefore live
    // until the picker has closed.
    driver::answerNextModal([act](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr);
        act(*picker);
    });
}

QStringList shownTexts(const grid::Grid& grid, int column)
{
    QStringList texts;
    // Goes by position and not by row number, so the texts come in the order shown after sorting.
    // The header rows are skipped: with one header and three records it reads positions 1 to 3.
    for (int position = grid.headerRowCount(); position < grid.headerRowCount() + grid.recordRowCount(); ++position)
        texts << grid.cellText(grid.rowAtPosition(position), column);
    return texts;
}

// The geometry checks compare in twips and allow a difference of 15, which is one pixel at 96 dots
// per inch (1440 / 96).
double twips(int pixels) { return ui::twipsFromPixels(pixels); }

class SelectFieldFormTest : public testing::DatabaseFixture {
protected:
    SelectFieldFormTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        QDir().mkpath(selectionShotDir);
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        // The tests share one selection window and its sort box keeps its value, so it is cleared
        // here, or the next test would start with a sorted list.
        gSelectFieldForm().SortCheck->setValue(0);
        DatabaseFixture::TearDown();
    }
};

TEST_F(SelectFieldFormTest, TheListStartsBelowThePromptOrAtTheTopWithout)
{
    for (const QString& label : {QString(), QStringLiteral("Which fruit?")}) {
        Items items = fruit(false);
        answerPicker([&label](SelectFieldForm& picker) {
            // The expected positions in twips. In a window 5115 high the list is 5115 - 0 - 375 -
            // 300 = 4440 high without a prompt and 5115 - 615 - 375 - 300 = 3825 with one.
            const double top = label.isEmpty() ? 120 : 720;
            const double labelHeight = label.isEmpty() ? 0 : 615;
            EXPECT_EQ(twips(picker.lv2->y()), top) << label;
            EXPECT_NEAR(twips(picker.lv2->height()), twips(picker.height()) - labelHeight - 375 - 300, 15) << label;
            EXPECT_NEAR(picker.CancelButt->Left() + picker.CancelButt->Width(), twips(picker.lv2->x() + picker.lv2->width()), 15);
            EXPECT_NEAR(picker.CancelButt->Top(), twips(picker.lv2->y() + picker.lv2->height()) + 100, 15);
            EXPECT_EQ(picker.SortCheck->Top(), picker.CancelButt->Top());
            if (!label.isEmpty())
                driver::screenshot(&picker, selectionShotDir + QStringLiteral("/selection-list.png"));
            driver::click(picker.CancelButt);
        });
        items.pick(label);
    }

    // Too small for the margins: no negative sizes, the buttons still under the list's right edge.
    answerPicker([](SelectFieldForm& picker) {
        picker.resize(10, 10);
        driver::runEvents();
        EXPECT_EQ(picker.lv2->height(), 0);
        EXPECT_EQ(picker.lv2->width(), 0);
        // With a width of 0 the list's right edge is its left edge, so the button is compared with
        // x alone.
        EXPECT_NEAR(picker.CancelButt->Left() + picker.CancelButt->Width(), twips(picker.lv2->x()), 15);
        // The window is used again by later tests, so it gets a normal size back before it closes.
        picker.resize(ui::pixelsFromTwips(4650), ui::pixelsFromTwips(5115));
        driver::click(picker.CancelButt);
    });
    fruit(false).pick();
}

TEST_F(SelectFieldFormTest, EnterOrSpaceInTheListConfirmsAMomentLater)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        Items items = fruit(false);
        int ticks = 0;
        int interval = 0;
        answerPicker([&ticks, &interval, key](SelectFieldForm& picker) {
            // Two positions after the first item is the third one, the cherry, whose key c is the
            // expected answer.
            picker.lv2->setCurrentRow(picker.lv2->rowAtPosition(picker.lv2->headerRowCount() + 2));
            // Connected before the key is pressed so that the first tick is counted too. It is
            // disconnected before the handler ends, because the window outlives the local counter
            // that the connection refers to.
            const QMetaObject::Connection counting =
                QObject::connect(picker.DblClickTimer, &ui::Timer::Tick, [&ticks] { ++ticks; });
            driver::press(picker.lv2, key);
            interval = picker.DblClickTimer->Interval();
            EXPECT_TRUE(picker.isVisible()) << "not at once";
            ASSERT_TRUE(driver::waitFor([&picker] { return !picker.isVisible(); }));
            QObject::disconnect(counting);
        });
        EXPECT_EQ(items.pick(), QStringLiteral("c"));
        EXPECT_EQ(interval, 50);
        EXPECT_GE(ticks, 2) << "two ticks of 50 ms";
        // The cancel button's tag reads 0 after this confirmation, just as it does after a click
        // on OK in the test of the unknown mode.
        EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
    }
}

TEST_F(SelectFieldFormTest, TheSortBoxSortsByCaptionAndTheCheckListGoesBackToTheCallersOrder)
{
    Items list = fruit(false);
    answerPicker([](SelectFieldForm& picker) {
        driver::click(picker.SortCheck);
        EXPECT_EQ(shownTexts(*picker.lv2, iconListTextColumn), (QStringList{"Apple", "Cherry", "Pear"}));
        driver::click(picker.CancelButt);
    });
    list.pick();

    // The list part left the box ticked. It is cleared so that the click in the check list turns
    // sorting on and not off.
    gSelectFieldForm().SortCheck->setValue(0);
    Items checks = fruit(true);
    answerPicker([](SelectFieldForm& picker) {
        grid::Grid& grid = *picker.ListGrid;
        EXPECT_TRUE(picker.SortCheck->isVisible());
        driver::click(picker.SortCheck);
        EXPECT_EQ(shownTexts(grid, checkListTextColumn), (QStringList{"Apple", "Cherry", "Pear"}));
        // Tick the pear, now last; the answer lists the keys in the order shown.
        grid.setCurrentRow(grid.rowAtPosition(grid.headerRowCount() + 2));
        driver::press(&grid, Qt::Key_Space);
        driver::screenshot(&picker, selectionShotDir + QStringLiteral("/selection-checks.png"));
        driver::click(picker.OkButt);
    });
    // The apple was ticked from the start and the pear by hand. The sorted list shows the apple
    // first, so the answer is a and then p, although the caller gave p first.
    EXPECT_EQ(checks.pick(QStringLiteral("Fruit to order")), QStringLiteral("a\r\np"));

    // The box is still ticked from the picker before, so this click turns sorting off and the
    // caller's order of pear, apple, cherry returns.
    answerPicker([](SelectFieldForm& picker) {
        driver::click(picker.SortCheck);
        EXPECT_EQ(picker.SortCheck->Value(), 0);
        EXPECT_EQ(shownTexts(*picker.ListGrid, checkListTextColumn), (QStringList{"Pear", "Apple", "Cherry"}));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(fruit(true).pick(), QStringLiteral("a")) << "the caller's order again";
}

TEST_F(SelectFieldFormTest, AModeTheWindowDoesNotKnowShowsTheListAndLeavesTheResult)
{
    SelectFieldForm& picker = gSelectFieldForm();
    // The window's tag carries the result, so a known value is put there to show that an unknown
    // mode does not touch it.
    picker.setTag(QStringLiteral("preset"));
    picker.Label1->setCaption(QString());
    // The mode is read from this tag when the text changes, so the tag is set first. Adding a
    // character on the next line makes sure that the text really differs.
    picker.actText->setTag(QStringLiteral("nonsense"));
    picker.actText->setText(picker.actText->Text() + QStringLiteral("x"));
    // The window is not open yet, so isVisible() would be false for all of these. isHidden() tells
    // which of them was hidden explicitly.
    EXPECT_FALSE(picker.lv2->isHidden());
    EXPECT_TRUE(picker.ListGrid->isHidden());
    EXPECT_TRUE(picker.ListText->isHidden());
    // Show(true) on the next line blocks until the window is closed, so the click on OK is
    // arranged beforehand.
    driver::answerNextModal([](QWidget* window) { driver::click(static_cast<SelectFieldForm*>(window)->OkButt); });
    picker.Show(true);
    EXPECT_EQ(picker.Tag(), QStringLiteral("preset"));
    EXPECT_EQ(picker.CancelButt->Tag(), QStringLiteral("0"));
}

TEST_F(SelectFieldFormTest, TheTextModeEditsInFrontOfTheList)
{
    answerPicker([](SelectFieldForm& picker) {
        EXPECT_TRUE(picker.ListText->isVisible());
        EXPECT_FALSE(picker.SortCheck->isVisible());
        // The text box takes exactly the place of the list, so it follows the same layout rules
        // for the prompt and the buttons.
        EXPECT_EQ(picker.ListText->geometry(), picker.lv2->geometry());
        picker.ListText->setText(QStringLiteral("one\r\ntwo"));
        driver::click(picker.OkButt);
    });
    // The call starts with the single line one and returns the text as it stood when OK was
    // clicked, line break included.
    EXPECT_EQ(suEditListText(QStringLiteral("one"), QStringLiteral("Lines")), QStringLiteral("one\r\ntwo"));
}

} // namespace
} // namespace korva
