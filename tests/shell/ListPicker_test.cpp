// The list picker on the selection window: choosing from a plain list, ticking a check list,
// cancelling, empty lists, an open window asked for again, recorded answers, the line picker,
// the list-text editor, the picture list of the action chooser and the list helpers.
#include "actions/ActionCatalogue.h"
#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/ActionCommandPicker.h"
#include "dialogs/ListPicker.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowRoom.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

// Character code 8 opens a check-list caption and a state digit follows it, so mark + "1" + "Item
// 0" is a ticked row showing "Item 0".
const QChar mark(8);

// Parallel lists, where index i of each one describes the same item. The picker gets these lists
// themselves, not copies: after a check list is answered, keys holds no more than count entries.
struct List {
    QStringList keys, captions, icons;
    int32_t count = 0;

    // suAddListItem advances count along with the lists, so count must not be changed here as
    // well. Returning the list itself lets calls be chained.
    List& add(const QString& key, const QString& caption, const QString& icon = QStringLiteral("dbnext"))
    {
        suAddListItem(keys, captions, icons, count, key, caption, icon);
        return *this;
    }
    // Returns only when the window has closed, so the handler that answers it must be registered
    // with answerPicker beforehand. The count is narrowed to int16_t, which limits a list to
    // 32,767 items.
    QString pick(const QString& currentKey, const QString& title = QStringLiteral("Pick a tool"),
        const QString& label = {})
    {
        return suPickFromList(captions, keys, icons, int16_t(count), false, currentKey, title, label);
    }
};

// These keys count from 0, in the same form that the line picker gives its lines, where "ffff1" is
// the second line.
List tools()
{
    List list;
    list.add(QStringLiteral("ffff0"), QStringLiteral("Hammer"))
        .add(QStringLiteral("ffff1"), QStringLiteral("Saw"), QStringLiteral("timer"))
        .add(QStringLiteral("ffff2"), QStringLiteral("Drill"));
    return list;
}

// Checks: one state digit per item (the check list's caption form).
List checks(const QString& states)
{
    List list;
    // The digits are 0 for unticked, 1 for ticked and 2 for ticked and locked. "0120" gives k0 and
    // k3 unticked, k1 ticked and k2 locked.
    for (int i = 0; i < states.size(); ++i)
        list.add(QStringLiteral("k") + QString::number(i), mark + states[i] + QStringLiteral("Item %1").arg(i));
    return list;
}

// Registers the answer for one modal window, so it must run before the call that opens the window
// and once for each window expected. The handler runs while that call is still waiting and has to
// close the window itself. Test locals captured by reference stay valid because the call returns
// within their scope.
void answerPicker(std::function<void(SelectFieldForm&)> act)
{
    driver::answerNextModal([act](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        // A failed ASSERT leaves only this lambda: the test body goes on, and act is not run on a
        // window of another type.
        ASSERT_NE(picker, nullptr) << "the selection window";
        act(*picker);
    });
}

QString currentKey(const SelectFieldForm& picker) { return iconListCurrentKey(*picker.lv2); }

// Serves both grids: a key is looked for as the row's own key, as the picture and text list keeps
// it, and in the key column of the check list. Rows count from 1, so 0 means that no row has the
// key.
int rowOfKey(const grid::Grid& grid, const QString& key)
{
    for (int row = 1; grid.rowExists(row); ++row)
        if (grid.rowKey(row) == key || grid.cellText(row, checkListKeyColumn) == key)
            return row;
    return 0;
}

// Clicks the check box of the row (the rows are one default height each, from the top).
void clickCheck(grid::Grid& grid, int row)
{
    // Grid sizes are in twips, 15 to a pixel. A row height of 300 twips is 20 pixels, so position
    // 2 is clicked at y = 2 * 20 + 10 = 50. The position is used, not the row number, because that
    // is what decides where a row is drawn.
    const int rowPixels = grid.defaultRowHeight() / 15;
    driver::click(grid.viewport(), QPoint(8, (grid.positionOfRow(row)) * rowPixels + rowPixels / 2));
}

// The middle of the picture-list item, in pixels of ActPic.
QPoint itemCentre(const SelectFieldForm& picker, int index)
{
    // ItemRects is in twips and is indexed from 0. A rectangle at (30, 50) of 2300 by 270 has its
    // centre at (1180, 185), which rounds to pixel (79, 12). The index must lie within ItemRects,
    // as no range check is made.
    return picker.ItemRects[size_t(index)].center().toPoint() / 15;
}

List numbered(int count)
{
    List list;
    for (int i = 0; i < count; ++i)
        list.add(QStringLiteral("c%1").arg(i), QStringLiteral("Command %1").arg(i), QStringLiteral("timer"));
    return list;
}

// The selection window is one shared object that outlives each test, so tags, sizes and IsActions
// carry over unless a test puts them back.
class ListPicker : public testing::DatabaseFixture {
protected:
    ListPicker()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void TearDown() override
    {
        // Problems noted by the driver fail the test here, even when its own checks passed. Replay
        // and recording are stopped as well, so that a test that ended early can't pass its
        // answers on to the next one.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        stopAnswerReplay();
        stopAnswerRecording();
        testing::DatabaseFixture::TearDown();
    }
};

TEST_F(ListPicker, PlainListOpensOnTheCurrentKeyAndAnswersTheChosenKey)
{
    List list = tools();
    QString selectedFirst;
    answerPicker([&](SelectFieldForm& picker) {
        EXPECT_EQ(picker.Caption(), QStringLiteral("Pick a tool"));
        EXPECT_EQ(picker.Label1->Caption(), QStringLiteral("Tools in stock"));
        EXPECT_TRUE(picker.lv2->isVisible());
        EXPECT_FALSE(picker.ListGrid->isVisible());
        EXPECT_EQ(picker.lv2->recordRowCount(), 3);
        selectedFirst = currentKey(picker);
        // The chosen row differs from the current key, so an answer that merely echoed the current
        // key would fail.
        picker.lv2->setCurrentRow(rowOfKey(*picker.lv2, QStringLiteral("ffff2")));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(list.pick(QStringLiteral("ffff1"), QStringLiteral("Pick a tool"), QStringLiteral("Tools in stock")),
        QStringLiteral("ffff2"));
    EXPECT_EQ(selectedFirst, QStringLiteral("ffff1"));
    // The tag of the Cancel button tells the caller how the window ended: "0" after OK and "1"
    // after a cancel. The returned key can't tell this, since a cancel returns the current key,
    // which the user could also have chosen.
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
    EXPECT_FALSE(gSelectFieldForm().isVisible());
}

// The picker's first width cut its title ("Choose a com... d for variables") and its longest items:
// the window shows both whole, as a plain list and as a check list.
TEST_F(ListPicker, TheTitleAndTheLongestItemShowWhole)
{
    const QString title = QStringLiteral("Choose a command for variables");
    const QString longest
        = QStringLiteral("Keep the main window on top of every other window of the desktop");
    struct Shown {
        int width = 0;
        int room = 0; // pixels of the list for the text column
        int needed = 0;
    };
    const auto read = [&](const grid::Grid& grid, int textColumn, Shown& shown) {
        // What is left for the text is the visible width less the shown columns before it. Hidden
        // columns take no room, and column widths are converted from twips to pixels to match the
        // viewport and the font measure.
        shown.room = grid.viewport()->width();
        for (int column = 1; column < textColumn; ++column)
            if (!grid.columnHidden(column))
                shown.room -= grid.columnWidth(column) / 15;
        shown.needed = QFontMetrics(grid.font()).horizontalAdvance(longest);
    };
    Shown plain, checked;
    // The sizes have to be read inside the handler, while the window is laid out for this list.
    answerPicker([&](SelectFieldForm& picker) {
        plain.width = picker.width();
        read(*picker.lv2, iconListTextColumn, plain);
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/list-picker-long-item.png"));
        driver::click(picker.OkButt);
    });
    List list = tools();
    list.add(QStringLiteral("ffff3"), longest);
    list.pick(QStringLiteral("ffff0"), title);

    answerPicker([&](SelectFieldForm& picker) {
        checked.width = picker.width();
        read(*picker.ListGrid, checkListTextColumn, checked);
        driver::click(picker.OkButt);
    });
    List ticks = checks(QStringLiteral("01"));
    // The first two characters are the mark and the state digit, which aren't shown, so the text
    // to fit is the same as in the plain list.
    ticks.add(QStringLiteral("k2"), mark + QStringLiteral("0") + longest);
    ticks.pick(QString(), title);

    for (const Shown& shown : { plain, checked }) {
        EXPECT_GE(shown.width, ui::titleBarWidth(title));
        // Guards the comparison below: with a text short enough for any window, the room would be
        // enough whether or not the window had widened.
        EXPECT_GT(shown.needed, 300) << "longer than the window's first width holds";
        EXPECT_GE(shown.room, shown.needed);
    }
}

TEST_F(ListPicker, CancelOrCloseGivesTheCurrentKeyEvenWhenNoItemHasIt)
{
    // The Cancel button and the window's close box must end the same way, with the same answer and
    // the same tag.
    for (const bool closeBox : {false, true}) {
        List list = tools();
        QString selectedFirst;
        QString caption;
        answerPicker([&](SelectFieldForm& picker) {
            selectedFirst = currentKey(picker);
            caption = picker.Caption();
            // The selection is moved first, to show that a cancel discards it: the answer is the
            // key passed in, not "ffff2" and not the first item's key.
            picker.lv2->setCurrentRow(rowOfKey(*picker.lv2, QStringLiteral("ffff2")));
            if (closeBox)
                picker.close();
            else
                driver::click(picker.CancelButt);
        });
        EXPECT_EQ(list.pick(QStringLiteral("ffff-1"), QString()), QStringLiteral("ffff-1")) << closeBox;
        EXPECT_EQ(selectedFirst, QStringLiteral("ffff0")) << "the first item when none has the key";
        EXPECT_EQ(caption, txGetText(1095, 0)) << "the default title";
        EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("1"));
    }
}

TEST_F(ListPicker, CurrentKeyMatchesExactlyWithCase)
{
    List list;
    list.add(QStringLiteral("alpha"), QStringLiteral("A")).add(QStringLiteral("Beta"), QStringLiteral("B"));
    QString selectedFirst;
    answerPicker([&](SelectFieldForm& picker) {
        selectedFirst = currentKey(picker);
        // The point lies in the top row, which holds "alpha". Since "beta" doesn't match "Beta",
        // the list opened on that first row as well; a match without regard to case would have
        // opened it on the second.
        driver::doubleClick(picker.lv2->viewport(), QPoint(40, 8));
        EXPECT_TRUE(driver::waitFor([&picker] { return !picker.isVisible(); })) << "confirmed a moment later";
    });
    EXPECT_EQ(list.pick(QStringLiteral("beta")), QStringLiteral("alpha")) << "a double click chooses the row";
    EXPECT_EQ(selectedFirst, QStringLiteral("alpha"));
}

TEST_F(ListPicker, CheckListAnswersTheCheckedKeysInRowOrder)
{
    List list = checks(QStringLiteral("0120"));
    // A fifth key beyond the count of 4 stands for lists that are larger than their filled part.
    // It must neither show as a row nor come back in the answer.
    list.keys.append(QStringLiteral("spare"));
    bool fixedLocked = false;
    QColor fixedText;
    QString checksShown;
    answerPicker([&](SelectFieldForm& picker) {
        grid::Grid& grid = *picker.ListGrid;
        EXPECT_TRUE(grid.isVisible());
        EXPECT_FALSE(picker.lv2->isVisible());
        ASSERT_EQ(grid.recordRowCount(), 4);
        EXPECT_EQ(grid.cellText(1, checkListTextColumn), QStringLiteral("Item 0"));
        const int fixedRow = rowOfKey(grid, QStringLiteral("k2"));
        fixedLocked = grid.cellReadOnly(fixedRow, checkListStateColumn);
        // A cell without a colour of its own gives an invalid QColor, which then fails the
        // comparison below instead of throwing here.
        fixedText = grid.cellStyle(fixedRow, checkListTextColumn).foreColor.value_or(QColor());
        clickCheck(grid, fixedRow); // fixed: stays checked
        // k3 is ticked before k1 is unticked, so the states go from 0, 1, 1, 0 to 0, 0, 1, 1. The
        // locked row's digit 2 reads as 1 once it is in the grid.
        clickCheck(grid, rowOfKey(grid, QStringLiteral("k3")));
        clickCheck(grid, rowOfKey(grid, QStringLiteral("k1")));
        for (int row = 1; row <= 4; ++row)
            checksShown += grid.cellText(row, checkListStateColumn);
        driver::click(picker.OkButt);
    });
    // The answer joins the ticked keys with CR LF. The current key "k0" plays no part in it,
    // because k0 isn't ticked.
    EXPECT_EQ(list.pick(QStringLiteral("k0")), QStringLiteral("k2\r\nk3"));
    EXPECT_EQ(checksShown, QStringLiteral("0011"));
    EXPECT_TRUE(fixedLocked);
    EXPECT_EQ(fixedText, QColor(150, 150, 150));
    EXPECT_EQ(list.keys.size(), 4) << "the keys are cut to the count";
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
}

// Space and Enter tick the current row (Enter does not confirm); a locked row stays ticked.
TEST_F(ListPicker, CheckListKeysTickTheCurrentRowButNotALockedOne)
{
    List list = checks(QStringLiteral("020"));
    QString checksShown;
    answerPicker([&](SelectFieldForm& picker) {
        grid::Grid& grid = *picker.ListGrid;
        grid.setCurrentRow(rowOfKey(grid, QStringLiteral("k0")));
        driver::press(&grid, Qt::Key_Space);
        grid.setCurrentRow(rowOfKey(grid, QStringLiteral("k1")));
        driver::press(&grid, Qt::Key_Space);
        grid.setCurrentRow(rowOfKey(grid, QStringLiteral("k2")));
        // Three presses take k2 through 1, 0 and 1 again. A key that only ever ticked would end
        // the same way after one press, but the first press also shows that the window stays open
        // for the next.
        driver::press(&grid, Qt::Key_Return);
        driver::press(&grid, Qt::Key_Return);
        driver::press(&grid, Qt::Key_Return);
        for (int row = 1; row <= 3; ++row)
            checksShown += grid.cellText(row, checkListStateColumn);
        EXPECT_TRUE(picker.isVisible()) << "Enter ticks; only OK confirms";
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(list.pick(QString()), QStringLiteral("k0\r\nk1\r\nk2"));
    EXPECT_EQ(checksShown, QStringLiteral("111"));
}

TEST_F(ListPicker, CheckListWithNothingCheckedAnswersEmptyAndCancelledAnswersEveryKey)
{
    List none = checks(QStringLiteral("01"));
    answerPicker([&](SelectFieldForm& picker) {
        // Row 2 is k1, the only ticked row, so this click leaves nothing ticked.
        clickCheck(*picker.ListGrid, 2);
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(none.pick(QString()), QString());

    List cancelled = checks(QStringLiteral("010"));
    answerPicker([&](SelectFieldForm& picker) { driver::click(picker.CancelButt); });
    // A cancelled check list returns all its keys, ticked or not, which looks just like a
    // confirmed answer with everything ticked. Only the tag of the Cancel button tells them apart.
    EXPECT_EQ(cancelled.pick(QString()), QStringLiteral("k0\r\nk1\r\nk2"));
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("1"));
}

TEST_F(ListPicker, EmptyListTellsTheUserAndNeverOpensTheWindow)
{
    // A value the picker doesn't set itself: finding it unchanged afterwards shows that an empty
    // list returns before the tag is reset.
    gSelectFieldForm().CancelButt->setTag(QStringLiteral("earlier"));
    for (const QString& title : {QStringLiteral("Queries"), QString()}) {
        List empty;
        // Drops messages left from before, so that the comparison below sees only what this call
        // reported.
        takeMessages();
        EXPECT_EQ(empty.pick(QStringLiteral("ffff7"), title), QStringLiteral("ffff7"));
        EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(513, 0), title)});
        // The current key is still stored in the window's own tag, although no window opens.
        EXPECT_EQ(gSelectFieldForm().Tag(), QStringLiteral("ffff7"));
        EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("earlier"));
    }
}

TEST_F(ListPicker, OpenWindowKeepsItsListWhenAskedAgain)
{
    List outer = tools();
    QStringList messages;
    QString inner;
    QString captionAfter;
    takeMessages();
    answerPicker([&](SelectFieldForm& picker) {
        List second = checks(QStringLiteral("01"));
        // This call is made while the outer window is open. It needs no handler, since it opens
        // nothing and returns its current key at once. "k9" is in neither list, so it can only
        // have come from the argument.
        inner = second.pick(QStringLiteral("k9"), QStringLiteral("Another list"));
        captionAfter = picker.Caption();
        // Taken before OK is clicked, so that it holds what the inner call reported and nothing
        // from the rest of the outer one.
        messages = takeMessages();
        EXPECT_TRUE(picker.lv2->isVisible());
        picker.lv2->setCurrentRow(rowOfKey(*picker.lv2, QStringLiteral("ffff1")));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(outer.pick(QStringLiteral("ffff0")), QStringLiteral("ffff1"));
    EXPECT_EQ(inner, QStringLiteral("k9"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("SelectFieldForm Already Shown")});
    EXPECT_EQ(captionAfter, QStringLiteral("Pick a tool"));
}

TEST_F(ListPicker, AnswersAreRecordedAndReplayed)
{
    startAnswerRecording();
    List list = tools();
    answerPicker([&](SelectFieldForm& picker) {
        picker.lv2->setCurrentRow(rowOfKey(*picker.lv2, QStringLiteral("ffff1")));
        driver::click(picker.OkButt);
    });
    list.pick(QStringLiteral("ffff0"));
    // The second answer is a cancel. Its record is "canc" followed by the returned key, which
    // keeps it distinct from a choice of "ffff0".
    answerPicker([&](SelectFieldForm& picker) { driver::click(picker.CancelButt); });
    list.pick(QStringLiteral("ffff0"));
    const QList<RecordedAnswer> recorded = stopAnswerRecording();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].kind, QStringLiteral("list"));
    EXPECT_EQ(recorded[0].prompt, QStringLiteral("Pick a tool"));
    EXPECT_EQ(recorded[0].answer, QStringLiteral("ffff1"));
    EXPECT_EQ(recorded[1].answer, QStringLiteral("cancffff0")) << "a cancel is recorded as one";

    // Answers are used up in the order they were recorded, one for each pick, and no handler is
    // registered because no window opens.
    startAnswerReplay(recorded);
    EXPECT_EQ(list.pick(QStringLiteral("ffff0")), QStringLiteral("ffff1")) << "no window shows";
    // A replayed choice leaves the tag empty, where a click on OK sets "0". Code that looks for a
    // cancel has to compare with "1" rather than treat everything but "0" as one.
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QString());
    EXPECT_EQ(list.pick(QStringLiteral("ffff0")), QStringLiteral("ffff0"));
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("1")) << "the cancel is replayed";
}

TEST_F(ListPicker, LinePickerAnswersTheChosenLine)
{
    takeMessages();
    // An empty text has no lines to offer, so the user gets a message and the answer is empty
    // without a window.
    EXPECT_EQ(suPickLine(QString(), QStringLiteral("Lines")), QString());
    EXPECT_EQ(takeMessages(), QStringList{txGetText(5480, 0)});

    const QString text = QStringLiteral("first\r\nsecond\r\nthird");
    answerPicker([&](SelectFieldForm& picker) {
        picker.lv2->setCurrentRow(rowOfKey(*picker.lv2, QStringLiteral("ffff1")));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(suPickLine(text, QStringLiteral("Lines")), QStringLiteral("second"));

    answerPicker([&](SelectFieldForm& picker) { driver::click(picker.CancelButt); });
    // Unlike the key list, the line picker has no current line to fall back on, so a cancel gives
    // an empty string.
    EXPECT_EQ(suPickLine(text, QStringLiteral("Lines")), QString()) << "cancelled";
}

TEST_F(ListPicker, ListTextEditorAnswersTheEditedTextOrTheInputWhenCancelled)
{
    QString shownText;
    answerPicker([&](SelectFieldForm& picker) {
        EXPECT_TRUE(picker.ListText->isVisible());
        // The editor takes the exact place of the list, so it covers it whole.
        EXPECT_EQ(picker.ListText->geometry(), picker.lv2->geometry()) << "in front of the list";
        EXPECT_EQ(picker.Label1->Caption(), QStringLiteral("Values"));
        shownText = picker.ListText->Text();
        picker.ListText->setText(QStringLiteral("red\r\nblue"));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(suEditListText(QStringLiteral("red"), QStringLiteral("Values")), QStringLiteral("red\r\nblue"));
    EXPECT_EQ(shownText, QStringLiteral("red"));
    QString caption = txGetText(499, 5);
    // The window's title is the program text without its last character, so the expected value is
    // cut in the same way.
    caption.chop(1);
    EXPECT_EQ(gSelectFieldForm().Caption(), caption);

    answerPicker([&](SelectFieldForm& picker) {
        // The edit is made before the cancel, to show that the changed text is dropped and the
        // input returned.
        picker.ListText->setText(QStringLiteral("lost"));
        driver::click(picker.CancelButt);
    });
    EXPECT_EQ(suEditListText(QStringLiteral("red"), QString()), QStringLiteral("red"));
}

TEST_F(ListPicker, Screenshots)
{
    List list = tools();
    answerPicker([&](SelectFieldForm& picker) {
        // Lets waiting events run, so that the picture is taken of a finished window. These
        // pictures are for looking at; the test compares nothing itself.
        driver::runEvents();
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/list-picker.png"));
        driver::click(picker.CancelButt);
    });
    list.pick(QStringLiteral("ffff1"), QStringLiteral("Pick a tool"), QStringLiteral("Tools in stock:"));
    List ticks = checks(QStringLiteral("0120"));
    answerPicker([&](SelectFieldForm& picker) {
        driver::runEvents();
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/list-picker-checks.png"));
        driver::click(picker.CancelButt);
    });
    ticks.pick(QString(), QStringLiteral("Columns to show"));
}

TEST_F(ListPicker, ThePictureListAnswersTheItemPointedAtAndClicked)
{
    List list = numbered(8);
    // Has to be set before the pick, as it decides which kind of list the window shows. It stays
    // set afterwards, which the second pick below relies on, and it is cleared at the end for
    // later tests.
    gSelectFieldForm().IsActions = true;
    // Starts at -2 because -1 is the window's own value for no item, so a handler that never ran
    // can't be mistaken for one that found nothing.
    int hovered = -2;
    answerPicker([&](SelectFieldForm& picker) {
        EXPECT_EQ(picker.mode(), QStringLiteral("actions"));
        EXPECT_TRUE(picker.ActPic->isVisible());
        EXPECT_FALSE(picker.lv2->isVisible());
        EXPECT_EQ(picker.PickedIndex, -1) << "the current key picks nothing in the picture list";
        driver::mouseMoveTo(picker.ActPic, itemCentre(picker, 2));
        hovered = picker.HoverIndex;
        driver::click(picker.ActPic, itemCentre(picker, 2));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(list.pick(QStringLiteral("c5")), QStringLiteral("c2"));
    EXPECT_EQ(hovered, 2);
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));

    // OK with nothing picked answers "" as a confirmed choice.
    answerPicker([&](SelectFieldForm& picker) { driver::click(picker.OkButt); });
    // The current key "c5" isn't preselected here, so confirming without a pick can't return it.
    EXPECT_EQ(list.pick(QStringLiteral("c5")), QString());
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QStringLiteral("0"));
    gSelectFieldForm().IsActions = false;
}

TEST_F(ListPicker, ThePictureListRunsDownColumnsAndFollowsTheKeys)
{
    List list = numbered(8);
    gSelectFieldForm().IsActions = true;
    std::vector<QRectF> rects;
    std::vector<int> picked;
    answerPicker([&](SelectFieldForm& picker) {
        // A list area 1,575 twips high holds five items a column.
        picker.lv2->setGeometry(picker.lv2->x(), picker.lv2->y(), picker.lv2->width(), 1575 / 15);
        // The rectangles depend on the height of the list, so they must be worked out again after
        // it changes. Items start at 50 and are 270 high: five end at 1400, while a sixth would
        // end at 1670, past the 1575 available.
        picker.RedrawActions();
        rects = picker.ItemRects;
        const auto key = [&](int16_t vk) {
            driver::pressVk(picker.ActPic, vk);
            picked.push_back(picker.PickedIndex);
        };
        key(ui::vk::Up);    // nothing picked: stays so
        key(ui::vk::Down);  // the first item
        key(ui::vk::Up);    // the first stays
        key(ui::vk::Next);  // Page Down: the last
        key(ui::vk::Down);  // the last stays
        // Left goes back one item, from 7 to 6, and Right goes on by one, from 0 to 1. Neither
        // jumps a whole column of five.
        key(ui::vk::Left);
        key(ui::vk::Prior); // Page Up: the first
        key(ui::vk::Right);
        // Return confirms the picked item and closes the window, so no click on OK follows. The
        // picked index can still be read afterwards.
        key(ui::vk::Return);
    });
    EXPECT_EQ(list.pick(QString()), QStringLiteral("c1"));
    EXPECT_EQ(picked, (std::vector<int>{-1, 0, 0, 7, 7, 6, 0, 1, 1}));
    ASSERT_EQ(rects.size(), 8u);
    // The fifth item starts at 50 + 4 * 270 = 1130. The next column starts one item width further
    // on, at 30 + 2300 = 2330.
    EXPECT_EQ(rects[4], QRectF(30, 1130, 2300, 270));
    EXPECT_EQ(rects[5], QRectF(2330, 50, 2300, 270)) << "the sixth item starts the second column";
    gSelectFieldForm().IsActions = false;
}

// Replaces the program's command catalogue with groups of chosen sizes: one command is taken at
// once, three show the plain list, and 24 or more show the picture list.
class ActionChooser : public ListPicker {
protected:
    void SetUp() override
    {
        ListPicker::SetUp();
        std::vector<ActionCommandDef> entries;
        const auto add = [&](const QString& group, const QString& code, const QString& name, bool separator = false) {
            ActionCommandDef command;
            command.Group = group;
            command.Code = code;
            command.DisplayText = QStringLiteral("REC  ") + name;
            command.Separator = separator;
            entries.push_back(command);
        };
        for (int i = 0; i < 24; ++i)
            add(QStringLiteral("b"), QStringLiteral("cmd%1").arg(i), QStringLiteral("Command %1").arg(i));
        // A separator belongs to the group like a command but must not be counted or offered, so
        // the "b" group still gives 24 items.
        add(QStringLiteral("b"), QStringLiteral("sep"), QString(), true);
        add(QStringLiteral("var"), QStringLiteral("var_set"), QStringLiteral("Set a variable"));
        for (int i = 0; i < 100; ++i)
            add(QStringLiteral("n"), QStringLiteral("many%1").arg(i), QStringLiteral("Many %1").arg(i));
        for (int i = 0; i < 60; ++i)
            add(QStringLiteral("w"), QStringLiteral("wide%1").arg(i),
                QStringLiteral("Keep the main window on top of the others %1").arg(i));
        for (const char* code : {"rec_add", "rec_del", "rec_open"})
            add(QStringLiteral("r"), QString::fromLatin1(code), QString::fromLatin1(code));
        setActionCommands(std::move(entries));
    }
    void TearDown() override
    {
        // The catalogue is global, so it is emptied here to keep these commands out of later
        // tests.
        setActionCommands({});
        ListPicker::TearDown();
    }
};

TEST_F(ActionChooser, OneCommandIsTakenWithoutAWindow)
{
    // The category passed in wins over the group of the current command: "cmd1" is in "b", yet
    // only "var" is searched, and its single command is the answer.
    QString category = QStringLiteral("var");
    EXPECT_EQ(suPickActionCommand(QStringLiteral("cmd1"), category), QStringLiteral("var_set"));
    EXPECT_EQ(gSelectFieldForm().CancelButt->Tag(), QString());
}

TEST_F(ActionChooser, ManyCommandsShowThePictureListInALargeWindowOnce)
{
    SelectFieldForm& window = gSelectFieldForm();
    // Width and Height are in twips, unlike width() in pixels. A known size is set first, so the
    // checks below can show that the window grows for the picture list and then returns to this
    // size.
    window.setWidth(4800);
    window.setHeight(5400);
    QString category;
    QStringList shown;
    bool pictureList = false;
    double width = 0;
    answerPicker([&](SelectFieldForm& picker) {
        pictureList = picker.IsActions && picker.ActPic->isVisible();
        width = picker.Width();
        // The plain list is filled even while the picture list is what shows, so its rows tell
        // which commands are offered.
        for (int row = 1; picker.lv2->rowExists(row); ++row)
            shown << picker.lv2->rowKey(row);
        driver::click(picker.ActPic, itemCentre(picker, 3));
        // Pointing at another item after the click must not change the pick: the answer stays
        // "cmd3", not "cmd5".
        driver::mouseMoveTo(picker.ActPic, itemCentre(picker, 5));
        driver::runEvents();
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/action-chooser.png"));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(suPickActionCommand(QStringLiteral("unknown"), category), QStringLiteral("cmd3"));
    EXPECT_EQ(category, QStringLiteral("b")) << "an unknown command lists the default commands";
    EXPECT_TRUE(pictureList);
    EXPECT_EQ(shown.size(), 24) << "separators are not offered";
    EXPECT_GT(width, 4800);
    EXPECT_FALSE(window.IsActions) << "the next list is a plain one";
    EXPECT_DOUBLE_EQ(window.Width(), 4800);
    EXPECT_DOUBLE_EQ(window.Height(), 5400);
}

// The fifth column of a long list was cut off at the window's first size, with no way to
// reach it: the window widens until every column shows.
TEST_F(ActionChooser, EveryColumnOfALongListShows)
{
    QString category = QStringLiteral("n");
    double lastRight = 0, listWidth = 0;
    answerPicker([&](SelectFieldForm& picker) {
        ASSERT_EQ(picker.ItemRects.size(), 100u);
        lastRight = picker.ItemRects.back().right();
        // The list's width is in pixels and the item rectangles are in twips, so it is converted
        // before the two are compared.
        listWidth = ui::twipsFromPixels(picker.ActPic->width());
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/action-chooser-long.png"));
        driver::click(picker.CancelButt);
    });
    suPickActionCommand(QString(), category);
    // Four columns of 2300 take 9200 twips, so a right edge beyond that shows that the list is
    // long enough for this test to mean something.
    EXPECT_GT(lastRight, 4 * 2300.0) << "the list runs into a fifth column";
    EXPECT_LE(lastRight, listWidth);
}

// The picture list's items were 2,300 twips whatever their captions ("Keep the main window on to"):
// each item holds its caption, and every column shows within the screen, longer columns first.
TEST_F(ActionChooser, EachItemOfThePictureListHoldsItsCaptionWhole)
{
    QString category = QStringLiteral("w");
    std::vector<QRectF> rects;
    QStringList captions;
    double listWidth = 0, textRoom = 0;
    QRect frame;
    answerPicker([&](SelectFieldForm& picker) {
        rects = picker.ItemRects;
        for (int position = 1; position <= picker.lv2->rowCount(); ++position) {
            const QString caption
                = picker.lv2->cellText(picker.lv2->rowAtPosition(position), iconListTextColumn);
            captions << caption;
            textRoom = std::max(textRoom, picker.ActPic->TextWidth(caption));
        }
        listWidth = ui::twipsFromPixels(picker.ActPic->width());
        frame = picker.frameGeometry();
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/action-chooser-wide.png"));
        driver::click(picker.CancelButt);
    });
    suPickActionCommand(QString(), category);
    ASSERT_EQ(rects.size(), 60u);
    EXPECT_GT(textRoom, 2300.0) << "wider than an item of the first width";
    for (const QRectF& rect : rects)
        EXPECT_GE(rect.width(), 270 + textRoom);
    EXPECT_GT(rects.back().left(), rects.front().left()) << "more than one column";
    EXPECT_LE(rects.back().right(), listWidth);
    // The frame includes the title bar and borders, so the whole window has to fit in the part of
    // the screen left free for programs, not just its contents.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
}

TEST_F(ActionChooser, AFewCommandsShowThePlainListAndCancelKeepsTheCode)
{
    // Empty on purpose: the chooser fills it with the group of the current command, here "r" from
    // "rec_del".
    QString category;
    QString title;
    bool plain = false;
    answerPicker([&](SelectFieldForm& picker) {
        plain = picker.lv2->isVisible() && !picker.ActPic->isVisible();
        title = picker.Caption();
        EXPECT_EQ(currentKey(picker), QStringLiteral("rec_del"));
        driver::click(picker.CancelButt);
    });
    EXPECT_EQ(suPickActionCommand(QStringLiteral("rec_del"), category), QStringLiteral("rec_del"));
    EXPECT_EQ(category, QStringLiteral("r")) << "the current command's category";
    EXPECT_TRUE(plain);
    EXPECT_EQ(title, txGetText(504, 0));
}

// The chooser over the program's own catalogue, each command with its group's picture.
TEST_F(ListPicker, TheCatalogueShowsEachGroupsPictureScreenshot)
{
    // This test uses the plain fixture, so it loads the catalogue itself and has to empty it again
    // at the end.
    pvLoadActionCommands();
    QString category = QStringLiteral("b");
    bool pictureList = false;
    answerPicker([&](SelectFieldForm& picker) {
        pictureList = picker.IsActions && picker.ActPic->isVisible();
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/action-chooser-catalogue.png"));
        driver::click(picker.CancelButt);
    });
    suPickActionCommand(QString(), category);
    EXPECT_TRUE(pictureList);
    setActionCommands({});
}

TEST(ListHelpers, ItemIndexIgnoresCase)
{
    struct Case {
        const char* list;
        const char* item;
        int16_t index;
    };
    // Indexes count from 0 and the first match wins, so "x;X" gives 0. An empty item matches an
    // empty part, as in "a;;b" at 1, but an empty list has no parts at all and gives -1 even for
    // an empty item.
    for (const Case& c : {Case{"Alpha;beta", "BETA", 1}, Case{"Alpha;beta", "gamma", -1}, Case{"", "", -1},
             Case{"", "x", -1}, Case{"a;;b", "", 1}, Case{"x;X", "x", 0}})
        EXPECT_EQ(suListItemIndex(QString::fromUtf8(c.list), QString::fromUtf8(c.item)), c.index) << c.list;
}

TEST(ListHelpers, SizingKeepsOrEmptiesAndAddingGrowsTheCount)
{
    QStringList keys, captions, icons;
    int32_t count = 0;
    // The size is the highest index, not the number of entries: 1 gives two entries and 3 gives
    // four.
    suSizeListArrays(keys, captions, icons, 1, false);
    EXPECT_EQ(keys.size(), 2);
    suAddListItem(keys, captions, icons, count, QStringLiteral("k"), QStringLiteral("c"), QStringLiteral("i"));
    EXPECT_EQ(count, 1);
    // With true the existing entries survive the resizing, so "c" is still at index 0. With false
    // they are emptied, even where the lists shrink to a single entry.
    suSizeListArrays(keys, captions, icons, 3, true);
    EXPECT_EQ(captions.size(), 4);
    EXPECT_EQ(captions[0], QStringLiteral("c"));
    suSizeListArrays(keys, captions, icons, 0, false);
    EXPECT_EQ(icons, QStringList{QString()});
}

} // namespace
} // namespace korva
