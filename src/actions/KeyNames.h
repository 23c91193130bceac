// Names of keys for hot keys, read once at start-up, and the text of a hot key.
// A hot-key number holds the key code (the Windows virtual-key code) in its low byte, plus
// 256 for Shift and 2048 for Ctrl.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

constexpr int keyNameSlots = 257;  // key codes 0 to 256
constexpr int32_t hotKeyShift = 0x100;
constexpr int32_t hotKeyCtrl = 0x800;

// Fills gKeyNames from "data/keys.dat" in the program folder: records of a key code and a
// name; a later record for the same code replaces the name. Codes outside 0 to 256 are
// skipped; an unreadable file leaves every name empty and logs an error.
void pvLoadKeyNames();
// "Shift+" when Shift is set, then "Ctrl+" when Ctrl is set, then the key's name.
QString pvGetShortcutText(int32_t hotKey);

} // namespace korva
