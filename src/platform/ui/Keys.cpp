/*
 * Translates keys, modifiers and mouse buttons between Qt's values and the numeric codes and masks
 * of Keys.h. Ranges that run in parallel are computed, and the rest is searched in two small
 * tables, the keypad's and the general one. Several Qt keys can share a code, so a key translated
 * there and back may come out as a different one.
 */
#include "platform/ui/Keys.h"

#include <array>

namespace korva::ui {

namespace {

// One Qt key and its code. The tables are searched from the top in both directions, so the order
// of the rows decides which key a shared code gives back.
struct KeyPair {
    int qt;
    int16_t vk;
};

// The one table between Qt keys and virtual-key codes, besides letters, digits and F-keys, which are
// computed. Where two Qt keys give one code, the first is the one a code maps back to.
constexpr std::array<KeyPair, 55> keyTable { {
    { Qt::Key_Backspace, vk::Back },
    { Qt::Key_Tab, vk::Tab },
    { Qt::Key_Backtab, vk::Tab },
    { Qt::Key_Clear, vk::Clear },
    { Qt::Key_Return, vk::Return },
    { Qt::Key_Enter, vk::Return },
    { Qt::Key_Shift, vk::Shift },
    { Qt::Key_Control, vk::Control },
    { Qt::Key_Alt, vk::Menu },
    { Qt::Key_Pause, vk::Pause },
    { Qt::Key_CapsLock, vk::Capital },
    { Qt::Key_Escape, vk::Escape },
    { Qt::Key_Cancel, vk::Cancel },
    { Qt::Key_Space, vk::Space },
    { Qt::Key_PageUp, vk::Prior },
    { Qt::Key_PageDown, vk::Next },
    { Qt::Key_End, vk::End },
    { Qt::Key_Home, vk::Home },
    { Qt::Key_Left, vk::Left },
    { Qt::Key_Up, vk::Up },
    { Qt::Key_Right, vk::Right },
    { Qt::Key_Down, vk::Down },
    { Qt::Key_Select, vk::Select },
    { Qt::Key_Print, vk::Snapshot },
    { Qt::Key_Execute, vk::Execute },
    { Qt::Key_Insert, vk::Insert },
    { Qt::Key_Delete, vk::Delete },
    { Qt::Key_Help, vk::Help },
    { Qt::Key_Meta, vk::LWin },
    { Qt::Key_Super_L, vk::LWin },
    { Qt::Key_Super_R, vk::RWin },
    { Qt::Key_Menu, vk::Apps },
    { Qt::Key_NumLock, vk::NumLock },
    { Qt::Key_ScrollLock, vk::Scroll },
    { Qt::Key_Semicolon, vk::Oem1 },
    { Qt::Key_Colon, vk::Oem1 },
    { Qt::Key_Equal, vk::OemPlus },
    { Qt::Key_Plus, vk::OemPlus },
    { Qt::Key_Comma, vk::OemComma },
    { Qt::Key_Less, vk::OemComma },
    { Qt::Key_Minus, vk::OemMinus },
    { Qt::Key_Underscore, vk::OemMinus },
    { Qt::Key_Period, vk::OemPeriod },
    { Qt::Key_Greater, vk::OemPeriod },
    { Qt::Key_Slash, vk::Oem2 },
    { Qt::Key_Question, vk::Oem2 },
    { Qt::Key_QuoteLeft, vk::Oem3 },
    { Qt::Key_AsciiTilde, vk::Oem3 },
    { Qt::Key_BracketLeft, vk::Oem4 },
    { Qt::Key_BraceLeft, vk::Oem4 },
    { Qt::Key_Backslash, vk::Oem5 },
    { Qt::Key_Bar, vk::Oem5 },
    { Qt::Key_BracketRight, vk::Oem6 },
    { Qt::Key_BraceRight, vk::Oem6 },
    { Qt::Key_Apostrophe, vk::Oem7 },
} };

// Keys of the numeric pad whose code differs from the main keyboard's.
constexpr std::array<KeyPair, 6> keypadTable { {
    { Qt::Key_Asterisk, vk::Multiply },
    { Qt::Key_Plus, vk::Add },
    { Qt::Key_Minus, vk::Subtract },
    { Qt::Key_Period, vk::Decimal },
    { Qt::Key_Comma, vk::Decimal },
    { Qt::Key_Slash, vk::Divide },
} };

} // namespace

int16_t vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad is tried first because its digits and operators share Qt keys with the main
    // keyboard. Keypad keys not matched here, such as Enter or the arrows, fall through to the
    // general rules below.
    if (modifiers & Qt::KeypadModifier) {
        // Keypad 5 gives 0x60 + 5 = 0x65, while the 5 above the letters gives 0x35.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return int16_t(vk::Numpad0 + (qtKey - Qt::Key_0));
        for (const KeyPair& k : keypadTable)
            if (k.qt == qtKey)
                return k.vk;
    }
    // Qt numbers these keys by their upper-case ASCII values, which are also their virtual-key
    // codes, so the value passes unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return int16_t(qtKey);
    // Both ranges are contiguous: F5 is four past F1 and gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return int16_t(vk::F1 + (qtKey - Qt::Key_F1));
    for (const KeyPair& k : keyTable)
        if (k.qt == qtKey)
            return k.vk;
    return 0;
}

Qt::Key qtKeyFromVk(int16_t code)
{
    // Only capitals count as letters. The value of 'a', 0x61, is the code of keypad 1 and is
    // handled further down.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return Qt::Key(code);
    if (code >= vk::F1 && code <= vk::F24)
        return Qt::Key(Qt::Key_F1 + (code - vk::F1));
    // The result carries no keypad modifier, so 0x65 becomes the plain 5 key, and translating that
    // back without the modifier gives 0x35.
    if (code >= vk::Numpad0 && code < vk::Numpad0 + 10)
        return Qt::Key(Qt::Key_0 + (code - vk::Numpad0));
    // No code stands in both tables, so searching this one first hides nothing. Decimal is listed
    // twice and gives the period, its first row.
    for (const KeyPair& k : keypadTable)
        if (k.vk == code)
            return Qt::Key(k.qt);
    // For shared codes the first row wins: Return gives Key_Return rather than Key_Enter, and LWin
    // gives Key_Meta rather than Key_Super_L.
    for (const KeyPair& k : keyTable)
        if (k.vk == code)
            return Qt::Key(k.qt);
    return Qt::Key_unknown;
}

int16_t shiftFromModifiers(Qt::KeyboardModifiers modifiers)
{
    // The masks are single bits that add up: Shift with Alt gives 1 + 4 = 5. Other modifiers, such
    // as Meta or the keypad flag, are dropped.
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= shiftmask::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= shiftmask::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= shiftmask::Alt;
    return shift;
}

Qt::KeyboardModifiers modifiersFromShift(int16_t shift)
{
    // Starts with no modifiers; bits outside the three masks are ignored.
    Qt::KeyboardModifiers modifiers;
    if (shift & shiftmask::Shift)
        modifiers |= Qt::ShiftModifier;
    if (shift & shiftmask::Ctrl)
        modifiers |= Qt::ControlModifier;
    if (shift & shiftmask::Alt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

int16_t buttonsFromQt(Qt::MouseButtons buttons)
{
    // Left and middle held together give 1 + 4 = 5; further buttons, such as back and forward, add
    // nothing.
    int16_t mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= button::Left;
    if (buttons & Qt::RightButton)
        mask |= button::Right;
    if (buttons & Qt::MiddleButton)
        mask |= button::Middle;
    return mask;
}

} // namespace korva::ui
