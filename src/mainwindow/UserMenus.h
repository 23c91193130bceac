// The database's own menus on the main window's menu bar: built from the project settings,
// each item running an action line.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Menu;
template <class T>
class ControlArray;
} // namespace ui

inline constexpr int userMenuCount = 3;

// The key prefix of user menu 0, 1 or 2: "", "1" or "2".
QString userMenuPrefix(int menu);
// The number of items of the user menu of that prefix: "mymenu_n" held to 0..32,767.
int16_t userMenuItemCount(const QString& projectPar, const QString& prefix);
// Builds one user menu from the settings: caption "mymenu_name", shown exactly when
// "mymenu_show" is 1, then items 0 to "mymenu_n" - 1 loaded as needed, shown and captioned
// "mymenu_name" + i, the rest hidden. A hidden menu's items are left as they are. Answers
// whether the menu is shown.
bool buildUserMenu(const QString& projectPar, const QString& prefix, ui::Menu& title,
    ui::ControlArray<ui::Menu>& items);
// Builds the main window's three user menus from gProjectPar, in order. A menu after a hidden
// one is hidden too, so no menu of an earlier database stays on the bar.
void ieBuildMyMenus();
// Hides the three user menus (no database open).
void hideUserMenus();
// The action line of an item of a user menu: "mymenu_script" + the item's index, prefixed.
QString userMenuScript(const QString& projectPar, int menu, int16_t item);
// Runs that action line once on the current record with the main window as the form.
void runUserMenuItem(int menu, int16_t item);

} // namespace korva
