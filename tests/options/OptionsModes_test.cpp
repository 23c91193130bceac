// The settings dialog's modes: which exist, and the buttons and help of each.
#include "options/OptionsModes.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

// Checks the functions that derive a mode's existence, its buttons and its help topic from the
// mode number, or from the number and a tab key. They need no window and no globals, so these
// tests run without a fixture.
TEST(OptionsModes, ModesOneToTwentyExistBut8And9And15)
{
    // The loop runs past both ends, from -1 to 22, and writes the rule out instead of using the
    // program's own limits.
    for (int16_t mode = -1; mode <= 22; ++mode) {
        SCOPED_TRACE(mode);
        const bool known = mode >= 1 && mode <= 20 && mode != 8 && mode != 9 && mode != 15;
        EXPECT_EQ(optionsModeKnown(mode), known);
    }
}

TEST(OptionsModes, ButtonsByMode)
{
    // All 17 known modes are listed. Modes 4 and 11 have both Apply and Help, 5 and 7 Help alone.
    const struct {
        int16_t mode;
        bool apply;
        bool help;
    } cases[] = { { 1, true, false }, { 2, false, false }, { 3, false, false }, { 4, true, true },
        { 5, false, true }, { 6, false, false }, { 7, false, true }, { 10, false, false }, { 11, true, true },
        { 12, true, false }, { 13, false, false }, { 14, true, false }, { 16, false, false },
        { 17, false, false }, { 18, true, false }, { 19, true, false }, { 20, true, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(optionsApplyEnabled(c.mode), c.apply);
        EXPECT_EQ(optionsHelpShown(c.mode), c.help);
    }
}

TEST(OptionsModes, HelpTopicsFollowTheModeAndTheFormatTab)
{
    // Among these cases the topic varies by tab in mode 5 alone: "form0" and "form3" share the
    // math topic, "form1" and "form2" the date topic.
    const struct {
        int16_t mode;
        const char* tab;
        const char* topic;
    } cases[] = { { 4, "rootp", "folderprops.htm" }, { 5, "form0", "format_math.htm" },
        { 5, "form3", "format_math.htm" }, { 5, "form1", "format_date.htm" }, { 5, "form2", "format_date.htm" },
        { 5, "form4", "format_text.htm" }, { 5, "form5", "format_rset.htm" }, { 5, "", "" },
        { 7, "fictive", "rule.htm" }, { 11, "inputrec0", "record_sel.htm" }, { 14, "fonts", "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(optionsHelpTopic(c.mode, QString::fromLatin1(c.tab)), QString::fromLatin1(c.topic));
    }
}
