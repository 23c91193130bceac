/*
 * Applies fonts to widgets and checks when the work is done and when it is skipped. The character
 * set is stored as a widget property once for each combination of surface, charset and name, and
 * font text is skipped when text and key match the last ones. Windows font names are mapped to the
 * Liberation families. The tests set gProgram.charset, which is global state.
 */
#include "base/FontText.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "dialogs/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// A widget that never got a character set gives an invalid QVariant, which is how the tests tell
// "skipped" from a value.
QVariant charsetOf(const QWidget& w) { return w.property(fontCharsetProperty); }

} // namespace

TEST(Fonts, TheCharacterSetIsSetOncePerSurfaceCharsetAndName)
{
    ui::Label first, second;
    ui::PictureBox boxA, boxB;
    gProgram.charset = 204;
    const FontSpec arial{"Arial", 10, true, false};
    for (QWidget* target : std::initializer_list<QWidget*>{&first, &second, &boxA, &boxB})
        suApplyFont(arial, target);

    EXPECT_EQ(first.FontName(), "Arial");
    EXPECT_TRUE(second.FontBold());
    EXPECT_EQ(second.FontSize(), 10);
    // Labels share one surface: only the first gets the character set.
    EXPECT_EQ(charsetOf(first), 204);
    EXPECT_FALSE(charsetOf(second).isValid());
    // Picture boxes draw on their own.
    EXPECT_EQ(charsetOf(boxA), 204);
    EXPECT_EQ(charsetOf(boxB), 204);

    gProgram.charset = 161; // the Charset menu changed it: every key is new
    // The second label had no character set until now, so getting 161 shows that the charset is
    // part of the key.
    suApplyFont(arial, &second);
    EXPECT_EQ(charsetOf(second), 161);
}

TEST(Fonts, FontTextIsSkippedOnlyForTheSameTextAndKey)
{
    ui::Label label;
    const QString bold = suFontToText({"Tahoma", 9, true, false});
    suApplyFontText(bold, &label, 3);
    EXPECT_EQ(label.FontName(), "Tahoma");

    // The name is changed behind the function's back to make a skip visible: "Other" stays if the
    // call did nothing, and Tahoma returns if it applied the font.
    label.setFontName("Other");
    suApplyFontText(bold, &label, 3); // same text, same key: nothing
    EXPECT_EQ(label.FontName(), "Other");
    suApplyFontText(bold, &label, 4); // another key
    EXPECT_EQ(label.FontName(), "Tahoma");

    label.setFontName("Other");
    // This call would apply anyway, as its key differs from the last; only the repeat below shows
    // that -1 is never skipped.
    suApplyFontText(bold, &label, -1);
    EXPECT_EQ(label.FontName(), "Tahoma");
    label.setFontName("Other");
    suApplyFontText(bold, &label, -1); // negative keys always apply
    EXPECT_EQ(label.FontName(), "Tahoma");
}

TEST(Fonts, WindowsFontNamesUseTheLiberationFonts)
{
    installFontSubstitutes();
    const struct {
        const char* asked;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // QFontInfo reports the font actually found, not the one asked for, so the Liberation
        // fonts must be installed where the test runs.
        EXPECT_EQ(QFontInfo(QFont(c.asked, 12)).family(), c.family);
    }
}
