// Keys as the virtual-key codes that stored scripts and hot keys hold, shift states and
// mouse-button masks.
#pragma once

#include <Qt>

#include <cstdint>

namespace korva::ui {

// Virtual-key codes of the keys without a letter or digit of their own; 'A'..'Z' and '0'..'9' are their codes.
namespace vk {
constexpr int16_t LButton = 0x01, RButton = 0x02, Cancel = 0x03, MButton = 0x04;
constexpr int16_t Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D;
constexpr int16_t Shift = 0x10, Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14;
constexpr int16_t Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr int16_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int16_t Select = 0x29, Print = 0x2A, Execute = 0x2B, Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E,
                  Help = 0x2F;
constexpr int16_t LWin = 0x5B, RWin = 0x5C, Apps = 0x5D;
constexpr int16_t Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E,
                  Divide = 0x6F;
constexpr int16_t F1 = 0x70, F24 = 0x87;
constexpr int16_t NumLock = 0x90, Scroll = 0x91;
constexpr int16_t Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE, Oem2 = 0xBF,
                  Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC, Oem6 = 0xDD, Oem7 = 0xDE;
} // namespace vk

// Shift masks of key and mouse events.
namespace shiftmask {
constexpr int16_t Shift = 1, Ctrl = 2, Alt = 4;
}

// Mouse-button masks.
namespace button {
constexpr int16_t Left = 1, Right = 2, Middle = 4;
}

// The virtual-key code of a Qt key, 0 when it has none. Keypad keys (Qt::KeypadModifier) get the
// numeric-pad codes.
int16_t vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The Qt key of a virtual-key code, Qt::Key_unknown when it has none.
Qt::Key qtKeyFromVk(int16_t vk);

int16_t shiftFromModifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiersFromShift(int16_t shift);
int16_t buttonsFromQt(Qt::MouseButtons buttons);

} // namespace korva::ui
