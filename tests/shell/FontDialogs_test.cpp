/*
 * Runs the font and colour choosers against the real Qt dialogs, accepting once and cancelling
 * once each. The answer is queued before the call, which returns only when its dialog closes. A
 * choice comes back as the result; a cancel hands back the value passed in and is noted in a
 * global, a text for fonts and a flag for colours.
 */
#include "dialogs/DialogsState.h"
#include "dialogs/FontDialogs.h"
#include "platform/ui/testing/Driver.h"

#include <QColorDialog>
#include <QFontDialog>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

TEST(FontDialogs, ChosenOrCancelledFonts)
{
    const FontSpec given{"Liberation Sans", 10, false, false};
    driver::answerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Name, size and weight all differ from the font passed in, so returning the old one
        // cannot pass.
        QFont font("Liberation Serif", 14);
        font.setBold(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    const FontSpec chosen = suPickFont(given);
    EXPECT_EQ(chosen.Name, "Liberation Serif");
    EXPECT_EQ(chosen.Size, 14);
    EXPECT_TRUE(chosen.Bold);
    EXPECT_EQ(gDialogsState.fontDialogCancelled, "");

    driver::answerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(suPickFont(given), given);
    EXPECT_EQ(gDialogsState.fontDialogCancelled, "1");
}

TEST(FontDialogs, ChosenOrCancelledColours)
{
    driver::answerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    // Red sits in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210, or 0x1E140A. The 0x0000FF
    // passed in is therefore pure red.
    EXPECT_EQ(suPickColor(0x0000FF), 10 | (20 << 8) | (30 << 16));
    EXPECT_FALSE(gChooserCancelled);
    driver::answerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(suPickColor(0x0000FF), 0x0000FF);
    EXPECT_TRUE(gChooserCancelled);
}

