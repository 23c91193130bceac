// Controls: Change and Click firing by the user and by code, selections, list indexes and item data.
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// A shown window to put controls on.
struct Window {
    Form form;
    Window()
    {
        form.setObjectName(QStringLiteral("TestForm"));
        form.resize(400, 300);
        // The form is on screen before a test adds its controls, and Qt keeps a child hidden when
        // its parent is already visible. That is why the tests that type or click call show() on
        // the control itself.
        form.Show();
    }
};

// Counts a signal of any signature, since the connected lambda takes no arguments. The counter
// lives on the heap and goes with the sender, so the returned pointer may be read only while the
// sender lives.
template <class T, class Signal>
int* countSignal(T* sender, Signal signal)
{
    auto* count = new int(0);
    QObject::connect(sender, signal, sender, [count] { ++*count; });
    // QObject emits destroyed from its own destructor, after the derived parts have gone, so a
    // signal sent while those are torn down still finds the counter.
    QObject::connect(sender, &QObject::destroyed, [count] { delete count; });
    return count;
}

TEST(TextBox, ChangeFiresOnEveryChangeOfTextByUserOrCode)
{
    // One line and multi-line text run in different Qt editors, so the same steps run against
    // both.
    for (const bool multi : { false, true }) {
        SCOPED_TRACE(multi ? "multi-line" : "one line");
        Window w;
        // The form owns the box through its parent and deletes it when w leaves scope at the end
        // of the round.
        auto* text = new TextBox(&w.form);
        text->setMultiLine(multi);
        text->show();
        const int* changes = countSignal(text, &TextBox::Change);
        text->setText(QStringLiteral("abc"));
        EXPECT_EQ(*changes, 1);
        text->setText(QStringLiteral("abc"));
        EXPECT_EQ(*changes, 1) << "the same text again is no change";
        EXPECT_EQ(text->SelStart(), 0) << "setting the text puts the cursor at its start";
        // The cursor stands at 0 after setText, so typing now would give "deabc". Position 3 is
        // the end of "abc", and the two typed letters each fire Change once: 1 + 2 = 3.
        text->setSelStart(3);
        drv::type(text, QStringLiteral("de"));
        EXPECT_EQ(*changes, 3);
        EXPECT_EQ(text->Text(), QStringLiteral("abcde"));
        text->setSelStart(1);
        text->setSelLength(2);
        // Start 1 and length 2 select "bc" of "abcde". Replacing it both removes and inserts text,
        // yet it must count as a single Change.
        text->setSelText(QStringLiteral("X"));
        EXPECT_EQ(*changes, 4);
        EXPECT_EQ(text->Text(), QStringLiteral("aXde"));
        text->setText(QString());
        EXPECT_EQ(*changes, 5);
    }
}

TEST(TextBox, MultiLineTextHasCrLfAndSelectionPositionsCountBoth)
{
    Window w;
    // Declared after w, so it is destroyed first and leaves the form's children. In the other
    // order the form would try to delete an object that lives on the stack.
    TextBox text(&w.form);
    text.setMultiLine(true);
    // The lone line feed comes back as a full CR LF pair. The text read back then has 10
    // characters: "ab" at 0, a pair at 2, "cd" at 4, a pair at 6 and "ef" at 8.
    text.setText(QStringLiteral("ab\r\ncd\nef"));
    EXPECT_EQ(text.Text(), QStringLiteral("ab\r\ncd\r\nef"));
    const struct {
        int start;
        int length;
        const char* selected;
    } cases[] = {
        { 0, 2, "ab" },
        { 4, 2, "cd" },
        { 2, 4, "\r\ncd" },
        { 5, 4, "d\r\ne" },
        { 10, 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // The start goes first, as the length counts from it. In the case 5, 4 the selection takes
        // "d" at 5, the pair at 6 and 7, and "e" at 8; position 10 is the end of the text.
        text.setSelStart(c.start);
        text.setSelLength(c.length);
        EXPECT_EQ(text.SelStart(), c.start);
        EXPECT_EQ(text.SelLength(), c.length);
        EXPECT_EQ(text.SelText(), QString::fromLatin1(c.selected));
    }
    text.setSelStart(4);
    text.setSelLength(2);
    // Replaces "cd", which starts at 4, by four characters. The cursor ends behind them, at 4 + 4
    // = 8.
    text.setSelText(QStringLiteral("X\r\nY"));
    EXPECT_EQ(text.Text(), QStringLiteral("ab\r\nX\r\nY\r\nef"));
    EXPECT_EQ(text.SelStart(), 8);
}

TEST(TextBox, SwitchingToMultiLineKeepsTextAndSettings)
{
    Window w;
    TextBox text(&w.form);
    text.setText(QStringLiteral("keep"));
    // Locked while the box still has its one-line editor. The multi-line editor that takes over
    // must receive the setting as well as the text, so the test asks that editor directly.
    text.setLocked(true);
    text.setMultiLine(true);
    EXPECT_EQ(text.Text(), QStringLiteral("keep"));
    EXPECT_TRUE(text.plainTextEdit()->isReadOnly());
}

TEST(TextBox, PasswordCharHidesTheTextAndMaxLengthLimitsTyping)
{
    Window w;
    auto* text = new TextBox(&w.form);
    text->show();
    text->setPasswordChar(QStringLiteral("*"));
    text->setMaxLength(4);
    // Six letters are typed but only four fit, so "et" is dropped. Text() still gives the real
    // letters, while the editor displays one star for each.
    drv::type(text, QStringLiteral("secret"));
    EXPECT_EQ(text->Text(), QStringLiteral("secr"));
    EXPECT_EQ(text->lineEdit()->displayText(), QStringLiteral("****"));
}

TEST(CheckBox, ClickFiresOnEveryChangeOfValueByUserOrCode)
{
    Window w;
    auto* check = new CheckBox(&w.form);
    check->show();
    QList<int16_t> seen;
    // Value() is read inside the handler, so the list also proves that the new value is in place
    // before Click fires.
    QObject::connect(check, &CheckBox::Click, check, [&] { seen << check->Value(); });
    drv::click(check);
    // The click has set 1. This call goes to 0, the second one changes nothing and is silent, 2 is
    // recorded, and a click on a box at 2 leads to 1.
    check->setValue(0);
    check->setValue(0);
    check->setValue(2);
    drv::click(check);
    EXPECT_EQ(seen, (QList<int16_t> { 1, 0, 2, 1 }));
}

TEST(OptionButton, ClickFiresWhenOneTurnsOnAndTheOthersTurnOff)
{
    Window w;
    auto* a = new OptionButton(&w.form);
    auto* b = new OptionButton(&w.form);
    a->show();
    b->show();
    // Sets the two buttons apart so they do not lie on each other.
    b->move(0, 40);
    QStringList clicks;
    QObject::connect(a, &OptionButton::Click, a, [&] { clicks << QStringLiteral("a"); });
    QObject::connect(b, &OptionButton::Click, b, [&] { clicks << QStringLiteral("b"); });
    a->setValue(true);
    drv::click(b);
    EXPECT_FALSE(a->Value());
    // Turning b off by code leaves the group with no button on and fires no Click. The click on b
    // before it turned a off without a Click of a, so the log holds only the three times a button
    // went on.
    b->setValue(false);
    EXPECT_FALSE(b->Value());
    a->setValue(true);
    EXPECT_EQ(clicks, (QStringList { "a", "b", "a" }));
}

// Combo and list boxes share the item behaviour; one table runs against both.
template <class Box>
void checkListIndexBehaviour()
{
    Window w;
    auto* box = new Box(&w.form);
    box->show();
    QList<int> clicks;
    // Records the index as the handler sees it, so each entry is the state after the change,
    // including -1 when nothing is chosen.
    QObject::connect(box, &Box::Click, box, [&] { clicks << box->ListIndex(); });

    EXPECT_EQ(box->ListIndex(), -1);
    box->AddItem(QStringLiteral("one"));
    box->AddItem(QStringLiteral("two"));
    box->AddItem(QStringLiteral("three"));
    EXPECT_EQ(box->ListIndex(), -1) << "adding items chooses none";
    EXPECT_EQ(box->NewIndex(), 2);
    box->setItemData(1, 200);
    EXPECT_EQ(box->ItemData(1), 200);
    // Index 7 is past the three items; reading its data gives 0 and does not fail.
    EXPECT_EQ(box->ItemData(7), 0);

    // A choice by code, one by the user and the clearing with -1 each fire Click once.
    box->setListIndex(1);
    drv::choose(box, QStringLiteral("three"));
    box->setListIndex(-1);
    EXPECT_EQ(clicks, (QList<int> { 1, 2, -1 }));

    box->setListIndex(2);
    // setListIndex(2) has just fired Click itself. Emptying the list here lets the check below
    // speak for the removals alone.
    clicks.clear();
    // "three" moves up from 2 to 1 and the chosen index moves with it. The second removal then
    // takes "three" itself, at index 1.
    box->RemoveItem(0);
    EXPECT_EQ(box->ListIndex(), 1) << "the chosen item keeps being chosen";
    EXPECT_EQ(box->List(1), QStringLiteral("three"));
    box->RemoveItem(1);
    EXPECT_EQ(box->ListIndex(), -1) << "removing the chosen item chooses none";
    EXPECT_TRUE(clicks.isEmpty()) << "item changes are no Click";

    box->Clear();
    box->setSorted(true);
    for (const char* s : { "pear", "Apple", "fig", "apple" })
        box->AddItem(QString::fromLatin1(s));
    // The last item added, "apple", lands behind "Apple" and before "fig", so NewIndex is the
    // place where the item was put, 1, and not the end of the list.
    EXPECT_EQ(box->NewIndex(), 1);
    QStringList order;
    for (int i = 0; i < box->ListCount(); ++i)
        order << box->List(i);
    EXPECT_EQ(order, (QStringList { "Apple", "apple", "fig", "pear" }));
}

TEST(ComboBox, ListIndexItemDataAndClick) { checkListIndexBehaviour<ComboBox>(); }
TEST(ListBox, ListIndexItemDataAndClick) { checkListIndexBehaviour<ListBox>(); }

TEST(ComboBox, EditingTheTextChoosesNoItemAndFiresChange)
{
    Window w;
    // The second argument is the style. With 0 the text can be typed over; the box with 2 further
    // down takes a text that matches an item as the choice of that item.
    auto* combo = new ComboBox(&w.form, 0);
    combo->show();
    combo->AddItem(QStringLiteral("red"));
    combo->AddItem(QStringLiteral("green"));
    combo->setListIndex(1);
    // Connected after setListIndex, so the count starts at 0 whatever choosing "green" fired.
    const int* changes = countSignal(combo, &ComboBox::Change);
    // Three letters make three Changes. "greenish" matches no item, so the index drops to -1, and
    // the setText that follows counts as one more Change.
    drv::type(combo, QStringLiteral("ish"));
    EXPECT_EQ(combo->Text(), QStringLiteral("greenish"));
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(*changes, 3);
    combo->setText(QStringLiteral("blue"));
    EXPECT_EQ(*changes, 4);

    ComboBox list(&w.form, 2);
    list.AddItem(QStringLiteral("x"));
    list.AddItem(QStringLiteral("y"));
    list.setText(QStringLiteral("y"));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(), QStringLiteral("y"));
}

TEST(ListBox, MultiSelectClicksOnEverySelectionChange)
{
    Window w;
    auto* list = new ListBox(&w.form);
    list->resize(200, 200);
    list->show();
    list->setMultiSelect(1);
    for (const char* s : { "a", "b", "c" })
        list->AddItem(QString::fromLatin1(s));
    const int* clicks = countSignal(list, &ListBox::Click);
    drv::choose(list, 0);
    drv::choose(list, 2);
    list->setSelected(1, true);
    EXPECT_EQ(list->SelCount(), 3);
    // Item 0 was on, so choosing it again turns it off. It still becomes the current item, which
    // is why ListIndex is 0 while Selected(0) is false. Three selections and this one make 4
    // clicks.
    drv::choose(list, 0);
    EXPECT_FALSE(list->Selected(0));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(*clicks, 4);
}

TEST(ListBox, CheckBoxStyleTicksAreTheSelection)
{
    Window w;
    auto* list = new ListBox(&w.form);
    list->resize(200, 200);
    list->show();
    list->AddItem(QStringLiteral("a"));
    // Set between the first item and the others, so the list holds an item from before the style
    // and two from after it.
    list->setStyle(1);
    for (const char* s : { "b", "c" })
        list->AddItem(QString::fromLatin1(s));
    const int* clicks = countSignal(list, &ListBox::Click);
    list->setSelected(1, true);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_EQ(list->ListIndex(), -1) << "a tick does not move the current item";
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport. The point
    // lies half a row height from the left edge and at mid-height of the row, where the box is
    // drawn.
    const QRect first = list->visualItemRect(list->item(0));
    drv::click(list->viewport(), QPoint(first.left() + first.height() / 2, first.center().y()));
    EXPECT_TRUE(list->Selected(0)) << "a click on the box ticks it, also on an item added before the style";
    EXPECT_FALSE(list->Selected(2));
    EXPECT_EQ(list->SelCount(), 2);
    const int ticks = *clicks;
    // One tick came from code and one from the user, so at least 2. The exact number is left open,
    // and the later check compares with the count taken here.
    EXPECT_GE(ticks, 2);
    list->setList(2, QStringLiteral("changed"));
    list->setItemData(2, 7);
    EXPECT_EQ(*clicks, ticks) << "texts and data change quietly";
    list->setSelected(1, false);
    EXPECT_EQ(list->SelCount(), 1);
}

TEST(Label, MnemonicsAreHiddenAndCaptionKept)
{
    // A single & is dropped, a double one is shown as one, and one at the very end is dropped with
    // nothing after it to mark. Caption() must give back the text as it was set.
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = { { "&Name:", "Name:" }, { "Fish && Chips", "Fish & Chips" }, { "100%", "100%" }, { "a&", "a" } };
    Label label;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        label.setCaption(QString::fromLatin1(c.caption));
        EXPECT_EQ(label.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(label.Caption(), QString::fromLatin1(c.caption));
    }
}

TEST(Timer, FiresEveryIntervalWhileEnabled)
{
    Timer timer;
    int ticks = 0;
    QObject::connect(&timer, &Timer::Tick, &timer, [&] { ++ticks; });
    // No setEnabled call comes before this, so a new timer is enabled and the interval alone
    // starts it.
    timer.setInterval(5);
    EXPECT_TRUE(drv::waitFor([&] { return ticks >= 3; }));
    timer.setEnabled(false);
    const int stopped = ticks;
    // A condition that never holds makes the wait run its full time, so a late tick would still be
    // counted.
    drv::waitFor([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped);
    timer.setEnabled(true);
    // No events run between the two calls, so the timer, enabled with its old interval of 5,
    // cannot tick before the 0 arrives.
    timer.setInterval(0);
    drv::waitFor([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped) << "an interval of 0 keeps it still";
}

} // namespace
} // namespace korva::ui
