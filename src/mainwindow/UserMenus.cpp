/*
 * Fills the main window's three user menus from the settings text in gDatabase.head.Params and
 * runs the action line behind an item. Each setting is found under a key made of the menu's prefix
 * and a fixed name, plus the index for an item's own settings, so building a menu and running its
 * items must form keys alike. ieBuildMyMenus takes the menus in order and carries each result on
 * to the next.
 */
#include "mainwindow/UserMenus.h"

#include "actions/ActionRunner.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Menu.h"
#include "store/Database.h"
#include "store/ProjectPar.h"
#include "store/RecordData.h"

#include <algorithm>
#include <limits>

namespace korva {

// Menu 0 has bare keys: its item 2 takes its caption from "mymenu_name2", the same item of menu 1
// from "1mymenu_name2".
QString userMenuPrefix(int menu) { return menu == 0 ? QString() : QString::number(menu); }

int16_t userMenuItemCount(const QString& projectPar, const QString& prefix)
{
    // Item indexes are 16-bit; a negative count means no items.
    return int16_t(std::clamp<int32_t>(ParGetNum(projectPar, prefix + QLatin1String("mymenu_n")), 0,
        std::numeric_limits<int16_t>::max()));
}

bool buildUserMenu(const QString& projectPar, const QString& prefix, ui::Menu& title,
    ui::ControlArray<ui::Menu>& items)
{
    const int16_t n = userMenuItemCount(projectPar, prefix);
    title.setCaption(ParGet(projectPar, prefix + QLatin1String("mymenu_name")));
    const bool shown = ParGet(projectPar, prefix + QLatin1String("mymenu_show")) == QLatin1String("1");
    title.setVisible(shown);
    if (!shown)
        return false;
    for (int16_t i = 0; i < n; ++i) {
        // With an upper bound of 1 and n = 4, items 0 and 1 are reused and 2 and 3 are loaded.
        ui::Menu* item = i > items.UBound() ? items.Load(i) : items(i);
        if (!item)
            continue;
        item->setVisible(true);
        item->setCaption(ParGet(projectPar, prefix + QLatin1String("mymenu_name") + QString::number(i)));
    }
    // The 32-bit counter lets the loop end even at an upper bound of 32,767, which an int16_t
    // could not pass.
    for (int32_t i = n; i <= items.UBound(); ++i)
        if (ui::Menu* item = items(int16_t(i)))
            item->setVisible(false);
    return true;
}

void ieBuildMyMenus()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    const std::array<std::pair<ui::Menu*, ui::ControlArray<ui::Menu>*>, userMenuCount> menus{{
        {form->mnuMyMenu, &form->mnuMyMenu2},
        {form->mnuMyMenu3, &form->mnuMyMenu4},
        {form->mnuMyMenu5, &form->mnuMyMenu6},
    }};
    bool shown = true;
    for (int m = 0; m < userMenuCount; ++m) {
        if (shown)
            shown
                = buildUserMenu(gDatabase.head.Params, userMenuPrefix(m), *menus[m].first, *menus[m].second);
        else
            menus[m].first->setVisible(false);
    }
}

void hideUserMenus()
{
    if (MainForm* form = MainForm::loaded())
        for (ui::Menu* title : {form->mnuMyMenu, form->mnuMyMenu3, form->mnuMyMenu5})
            title->setVisible(false);
}

QString userMenuScript(const QString& projectPar, int menu, int16_t item)
{
    return ParGet(projectPar, userMenuPrefix(menu) + QLatin1String("mymenu_script") + QString::number(item));
}

void runUserMenuItem(int menu, int16_t item)
{
    pvRunActionLineSimple(
        userMenuScript(gDatabase.head.Params, menu, item), gDatabase.curRecord, MainForm::loaded());
}

} // namespace korva
