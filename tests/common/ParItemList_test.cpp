/*
 * Checks an editable list of items kept inside a parameter string, where a count is stored as
 * prefix_n and each field as prefix_number_field. InitByParSS reads the items from the string, the
 * editing calls change the list and mirror it in a list box, and ApplyToParSS writes the result
 * back. A recording list box stands in for a real one, so both its rows and its selection can be
 * compared after each edit. ParGet and GetPar report through the global gParFound whether the
 * entry was there.
 */
#include "common/ParItemList.h"

#include "common/ParamString.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Keeps what the list shows and which entry is selected.
class RecordingListBox final : public ParItemListBox {
public:
    // Rows must stay in step with the list: setItemText writes to a row that has to exist already.
    // An index of -1 means that nothing is selected.
    QStringList items;
    int32_t index = -1;
    void clear() override
    {
        items.clear();
        index = -1;
    }
    void addItem(const QString& text) override { items.append(text); }
    void setItemText(int32_t i, const QString& text) override { items[i] = text; }
    void setListIndex(int32_t i) override { index = i; }
};

// Builds a parameter string by setting the entries one after another, so a test can state an
// owner's content as plain pairs.
QString owner(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QString par;
    for (const auto& [key, value] : entries)
        ParSet(par, QString::fromUtf8(key), QString::fromUtf8(value));
    return par;
}

} // namespace

TEST(ParItemList, ReadsItemsByExactNumber)
{
    // The extra keys sit close to the wanted ones: matching just the start of a number would take
    // item 10 for item 1, and comparing by value would take 01 for 1. Item 2 is stored but lies
    // beyond the count of 2.
    QString par = owner({{"pmenu_n", "2"}, {"pmenu_0_name", "Print"}, {"pmenu_0_script", "S1"},
        {"pmenu_1_name", "Mail"}, {"pmenu_10_name", "Ten"}, {"pmenu_2_name", "Beyond"}, {"pmenu_01_name", "Zero"},
        {"other", "x"}});
    ParSSListClass list;
    list.InitByParSS(par, QStringLiteral("pmenu"));
    ASSERT_EQ(list.ItemN, 2);
    EXPECT_EQ(list.GetPar(0, QStringLiteral("name")), QStringLiteral("Print"));
    EXPECT_EQ(list.GetPar(0, QStringLiteral("script")), QStringLiteral("S1"));
    EXPECT_EQ(list.GetPar(1, QStringLiteral("name")), QStringLiteral("Mail"));  // not "Ten"
    EXPECT_EQ(list.GetPar(1, QStringLiteral("script")), QString());
    // This tells a missing entry from an empty one. Each lookup overwrites the flag, so it has to
    // be read straight after the call it belongs to.
    EXPECT_FALSE(gParFound);
    EXPECT_EQ(list.GetPar(2, QStringLiteral("name")), QString());  // at the count: not read

    ParSSListClass empty;
    // Without a count the list is empty, even though an item is stored.
    empty.InitByParSS(owner({{"pmenu_0_name", "Lost"}}), QStringLiteral("pmenu"));
    EXPECT_EQ(empty.ItemN, 0);
}

// a damaged count sized the list (up to 2^31 items) and the menu built from it.
TEST(ParItemList, ADamagedCountIsHeldToTheItemsStored)
{
    // The count is cut to one more than the highest item number stored: 40000 with items 0 and 1
    // becomes 2. A stored item with a huge number would defeat that, so parItemLimit caps the
    // result as well. Gaps are kept: a count of 3 with items 0 and 2 stays 3.
    const struct {
        const char* name;
        QString owner;
        int32_t items;
    } cases[] = {
        {"far above the items", owner({{"pmenu_n", "40000"}, {"pmenu_0_name", "Print"}, {"pmenu_1_name", "Mail"}}), 2},
        {"beyond 32 bits, which reads as no count", owner({{"pmenu_n", "99999999999"}, {"pmenu_0_name", "Print"}}), 0},
        {"an item numbered past the limit",
            owner({{"pmenu_n", "999999999"}, {"pmenu_999999998_name", "Far"}}), parItemLimit},
        {"an empty item between stored ones", owner({{"pmenu_n", "3"}, {"pmenu_0_name", "A"}, {"pmenu_2_name", "C"}}), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParSSListClass list;
        list.InitByParSS(c.owner, QStringLiteral("pmenu"));
        EXPECT_EQ(list.ItemN, c.items);
    }
}

TEST(ParItemList, EditsTheListAndItsListBox)
{
    ParSSListClass list;
    list.InitByParSS(QString(), QStringLiteral("pmenu"));
    RecordingListBox box;
    list.SetListBox(&box);
    EXPECT_EQ(box.index, -1);

    list.Add(QStringLiteral("A"));
    list.Add(QStringLiteral("B"));
    list.Add(QStringLiteral("C"));
    EXPECT_EQ(box.items, QStringList({"A", "B", "C"}));
    // A new item goes to the end and becomes the selected one.
    EXPECT_EQ(box.index, 2);

    // Moving swaps two neighbours, and the selection follows the moved item from 2 to 1.
    list.MoveUp(2);
    EXPECT_EQ(box.items, QStringList({"A", "C", "B"}));
    EXPECT_EQ(box.index, 1);
    // These three do nothing: the first item cannot go up, the last cannot go down, and -1 names
    // no item.
    list.MoveUp(0);
    list.MoveDown(2);
    list.MoveDown(-1);
    EXPECT_EQ(box.items, QStringList({"A", "C", "B"}));
    list.MoveDown(0);
    EXPECT_EQ(box.items, QStringList({"C", "A", "B"}));
    EXPECT_EQ(box.index, 1);

    // The box shows the name field, so setting another field must leave its rows alone.
    list.SetPar(1, QStringLiteral("script"), QStringLiteral("S"));
    EXPECT_EQ(box.items, QStringList({"C", "A", "B"}));
    list.SetPar(1, QStringLiteral("name"), QStringLiteral("A2"));
    EXPECT_EQ(box.items, QStringList({"C", "A2", "B"}));
    EXPECT_EQ(list.GetPar(1, QStringLiteral("script")), QStringLiteral("S"));

    list.Delete(2);  // the last of three: the new last is selected
    EXPECT_EQ(box.items, QStringList({"C", "A2"}));
    EXPECT_EQ(box.index, 1);
    list.Delete(-1);  // nothing selected: beeps only
    EXPECT_EQ(list.ItemN, 2);
    // Deleting ahead of the remaining item moves it to 0, and the selection goes there. Once the
    // last item is gone, the selection is -1.
    list.Delete(0);
    EXPECT_EQ(box.items, QStringList({"A2"}));
    EXPECT_EQ(box.index, 0);
    list.Delete(0);
    EXPECT_TRUE(box.items.isEmpty());
    EXPECT_EQ(box.index, -1);
    EXPECT_EQ(list.ItemN, 0);
}

TEST(ParItemList, WritesBackWithoutLeavingDeletedItemsBehind)
{
    // The entries keep and pmenu_x test what writing back must preserve: the second shares the
    // prefix but is no item field.
    QString par = owner({{"keep", "1"}, {"pmenu_n", "2"}, {"pmenu_0_name", "Print"}, {"pmenu_0_script", "S1"},
        {"pmenu_1_name", "Mail"}, {"pmenu_x", "unrelated"}});
    ParSSListClass list;
    list.InitByParSS(par, QStringLiteral("pmenu"));
    RecordingListBox box;
    list.SetListBox(&box);
    list.Delete(0);
    // After the deletion, index 0 is the former item 1, so this field is added to Mail.
    list.SetPar(0, QStringLiteral("one_time"), QStringLiteral("1"));
    list.ApplyToParSS(par);

    EXPECT_EQ(ParGet(par, QStringLiteral("keep")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(par, QStringLiteral("pmenu_x")), QStringLiteral("unrelated"));
    EXPECT_EQ(ParGetNum(par, QStringLiteral("pmenu_n")), 1);
    EXPECT_EQ(ParGet(par, QStringLiteral("pmenu_0_name")), QStringLiteral("Mail"));
    EXPECT_EQ(ParGet(par, QStringLiteral("pmenu_0_one_time")), QStringLiteral("1"));
    // The deleted first item's script must not come back as the remaining item's.
    EXPECT_EQ(ParGet(par, QStringLiteral("pmenu_0_script")), QString());
    EXPECT_FALSE(gParFound);
    EXPECT_EQ(ParGet(par, QStringLiteral("pmenu_1_name")), QString());

    // Reading the string into a second list shows that what was written is complete in itself and
    // does not lean on the first list.
    ParSSListClass again;
    again.InitByParSS(par, QStringLiteral("pmenu"));
    EXPECT_EQ(again.ItemN, 1);
    EXPECT_EQ(again.GetPar(0, QStringLiteral("name")), QStringLiteral("Mail"));
    EXPECT_EQ(again.GetParL(0, QStringLiteral("one_time")), 1);
}
