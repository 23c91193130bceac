// The View menu's Language and Charset lists: choosing a language or a character set.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Menu;
template <class T>
class ControlArray;
} // namespace ui

// Shows gLanguageMenu in the Language list: one item per language, captioned with its own
// name, tagged with its code and checked when it is the current one; items left over from a
// longer list are unloaded.
void showLanguageList(ui::ControlArray<ui::Menu>& list);
// Chooses the language of item `index`: nothing when it is already checked; otherwise it alone
// is checked, it becomes the language (gLangCode), the user is told that a restart finishes the
// change, its texts are loaded, the list is shown again and the main window captioned anew.
void chooseLanguage(ui::ControlArray<ui::Menu>& list, int16_t index);
// Chooses the character set of a Charset item's tag: it becomes gCharset, the list's mark
// moves, the window's fonts, the user-button bars, the shown form and folder take it.
void chooseCharset(const QString& tag);

} // namespace korva
