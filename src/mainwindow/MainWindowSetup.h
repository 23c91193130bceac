// The main window's set-up at start-up: the pop-up-only menus, the status bar, the Charset menu
// and which menu items the program offers.
#pragma once

#include <QList>
#include <QString>

namespace korva {

// One entry of the character-set list: its menu caption and its number.
struct CharsetEntry {
    QString Caption;
    QString Number;
};

// Reads the character-set list (pairs of lines: a name, then its number). A name keeps its
// first character and has the rest in lower case; a pair with an empty name or a number that is
// not one is left out, and so is a last name without its number. Empty when the file is missing.
// At most charsetListLimit entries are read, so the menu's 16-bit item indexes never wrap.
inline constexpr int charsetListLimit = 256;
QList<CharsetEntry> readCharsetList(const QString& path);

// Runs once at start-up with the window loaded and hidden and the language texts loaded: hides
// the pop-up-only menus, sets the texts, builds the Charset menu and fixes the offered items.
void suInitMainWindow();

} // namespace korva
