// The database's own menus: built from the project settings (shown, captioned, items loaded,
// surplus items hidden), and the keys of their items' action lines.
#include "support/DatabaseFixture.h"

#include "common/ParamString.h"
#include "mainwindow/UserMenus.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// One user menu on a window of its own: the title and its item array with the designed item 0.
struct MenuUnderTest {
    // The order of these members matters: the title is created on the form and the items on the
    // title, and members are set up in the order they are declared.
    ui::Form form;
    ui::Menu* title = new ui::Menu(&form);
    ui::ControlArray<ui::Menu> items{title, QStringLiteral("mnuMyMenu2")};

    // Looks at visible items only, because an item once loaded stays in the array and is merely
    // hidden when it is not needed.
    QStringList shownCaptions() const
    {
        QStringList captions;
        for (ui::Menu* item : items.members())
            if (item->Visible())
                captions << item->Caption();
        return captions;
    }
};

TEST(UserMenuBuild, FollowsTheSettings)
{
    // The menu shows only when its show key is present and not 0; the number of items does not
    // matter for that. With a count of 0 or below, even the designed item 0 must be hidden, so the
    // list of captions is empty.
    const struct {
        const char* name;
        QString par;
        bool shown;
        QStringList captions;
    } cases[] = {
        {"shown with no items", params({{"mymenu_show", "1"}, {"mymenu_n", "0"}, {"mymenu_name", "Tools"}}), true, {}},
        {"absent show key hides", params({{"mymenu_n", "2"}, {"mymenu_name0", "A"}}), false, {}},
        {"show 0 hides", params({{"mymenu_show", "0"}, {"mymenu_n", "1"}}), false, {}},
        {"items captioned in order",
            params({{"mymenu_show", "1"}, {"mymenu_n", "3"}, {"mymenu_name0", "A"}, {"mymenu_name1", "B"}, {"mymenu_name2", "C"}}),
            true, {"A", "B", "C"}},
        {"missing item name gives an empty caption", params({{"mymenu_show", "1"}, {"mymenu_n", "2"}, {"mymenu_name0", "A"}}),
            true, {"A", ""}},
        {"negative count means no items", params({{"mymenu_show", "1"}, {"mymenu_n", "-4"}}), true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new menu for each case, or items loaded by an earlier one would still be there.
        MenuUnderTest menu;
        EXPECT_EQ(buildUserMenu(c.par, {}, *menu.title, menu.items), c.shown);
        EXPECT_EQ(menu.title->Visible(), c.shown);
        // The captions are compared for a shown menu only; nothing is required of the items under
        // a hidden title.
        if (c.shown) {
            EXPECT_EQ(menu.shownCaptions(), c.captions);
        }
    }
}

TEST(UserMenuBuild, ASmallerCountHidesTheSurplusItemsOfAnEarlierBuild)
{
    MenuUnderTest menu;
    QString par = params({{"1mymenu_show", "1"}, {"1mymenu_name", "Stock"}, {"1mymenu_n", "5"}});
    // Adds the keys 1mymenu_name0 to 1mymenu_name4 with the captions old0 to old4, so a caption
    // left from this build is easy to recognise.
    for (int i = 0; i < 5; ++i)
        ParSet(par, QStringLiteral("1mymenu_name%1").arg(i), QStringLiteral("old%1").arg(i));
    // The second argument is put in front of every key: with "1" the menu reads 1mymenu_show,
    // 1mymenu_n and so on.
    ASSERT_TRUE(buildUserMenu(par, QStringLiteral("1"), *menu.title, menu.items));
    EXPECT_EQ(menu.items.Count(), 5);

    par = params({{"1mymenu_show", "1"}, {"1mymenu_name", "Orders"}, {"1mymenu_n", "3"}, {"1mymenu_name0", "x"},
        {"1mymenu_name1", "y"}, {"1mymenu_name2", "z"}});
    // The same menu is built again with 3 items instead of 5. Items 0 to 2 get new captions, while
    // 3 and 4 have to be hidden, as nothing unloads them.
    ASSERT_TRUE(buildUserMenu(par, QStringLiteral("1"), *menu.title, menu.items));
    EXPECT_EQ(menu.title->Caption(), QStringLiteral("Orders"));
    EXPECT_EQ(menu.items.Count(), 5); // loaded items stay loaded
    EXPECT_EQ(menu.shownCaptions(), (QStringList{"x", "y", "z"}));
    EXPECT_FALSE(menu.items(3)->Visible());
    EXPECT_FALSE(menu.items(4)->Visible());
}

TEST(UserMenuBuild, ScriptKeysCarryTheMenusPrefixAndTheItemIndex)
{
    // The keys are chosen to be mistaken for one another: mymenu_script0 is also the end of
    // 1mymenu_script0, and 2mymenu_script1 is the beginning of 2mymenu_script12. A key has to
    // match as a whole.
    const QString par = params({{"mymenu_script0", "first"}, {"1mymenu_script0", "second"}, {"2mymenu_script12", "third"},
        {"2mymenu_script1", "not this"}});
    // Menu 0 uses the keys without a prefix; menus 1 and 2 put their number in front.
    EXPECT_EQ(userMenuScript(par, 0, 0), QStringLiteral("first"));
    EXPECT_EQ(userMenuScript(par, 1, 0), QStringLiteral("second"));
    EXPECT_EQ(userMenuScript(par, 2, 12), QStringLiteral("third"));
    // Menu 2 has lines for items 1 and 12 but none for 2, which gives an empty text.
    EXPECT_EQ(userMenuScript(par, 2, 2), QString());
}

} // namespace
