// The table between Qt keys and virtual-key codes.
#include "platform/ui/Keys.h"

#include <gtest/gtest.h>

namespace korva::ui {
namespace {

// Runs a table of Qt keys through the conversion to virtual-key codes and, for rows marked for it,
// back through the reverse conversion. A second test checks the bit masks that stand for shift
// state and mouse buttons.
TEST(Keys, QtKeysMapToVirtualKeyCodesAndBack)
{
    const struct {
        const char* name;
        int qt;
        Qt::KeyboardModifiers modifiers;
        int16_t code;
        bool roundTrip;
    } cases[] = {
        { "letter", Qt::Key_C, {}, 67, true },
        { "digit", Qt::Key_7, {}, 55, true },
        { "enter", Qt::Key_Return, {}, 13, true },
        { "keypad enter", Qt::Key_Enter, Qt::KeypadModifier, 13, false },
        { "space", Qt::Key_Space, {}, 32, true },
        { "insert", Qt::Key_Insert, {}, 45, true },
        { "delete", Qt::Key_Delete, {}, 46, true },
        { "F1", Qt::Key_F1, {}, 112, true },
        { "F12", Qt::Key_F12, {}, 123, true },
        { "escape", Qt::Key_Escape, {}, 27, true },
        { "page down", Qt::Key_PageDown, {}, 34, true },
        { "keypad 5", Qt::Key_5, Qt::KeypadModifier, 0x65, false },
        { "keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 0x6B, true },
        { "minus", Qt::Key_Minus, {}, 0xBD, true },
        { "unknown", Qt::Key_Launch0, {}, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vkFromQtKey(c.qt, c.modifiers), c.code);
        if (c.roundTrip) {
            // The trip back is compared by code, not by Qt key, and uses the row's own modifiers.
            // Keypad plus needs its keypad modifier again to give 0x6B.
            EXPECT_EQ(vkFromQtKey(qtKeyFromVk(c.code), c.modifiers), c.code);
        }
    }
    EXPECT_EQ(qtKeyFromVk(0x65), Qt::Key_5);
}

TEST(Keys, ShiftAndButtonMasks)
{
    // Shift counts 1, Control 2 and Alt 4, so Shift with Alt gives 1 + 4 = 5, and 3 splits into
    // Shift and Control.
    EXPECT_EQ(shiftFromModifiers(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftFromModifiers(Qt::ControlModifier), 2);
    EXPECT_EQ(modifiersFromShift(3), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(buttonsFromQt(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(buttonsFromQt(Qt::RightButton), 2);
}

} // namespace
} // namespace korva::ui
