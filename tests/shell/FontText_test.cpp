/*
 * Checks how a font is written as text, read back and described in a caption. The stored text has
 * four parts separated by carriage returns: bold, italic, name and size. Writing and reading need
 * no set-up, while captions take their words from the language texts, which must be loaded first.
 */
#include "base/FontText.h"
#include "base/LanguageTexts.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Writes and loads a small language file whose entry 210 holds the three words captions use. A
// failed ASSERT leaves only this function, so the calling test would carry on without the texts.
void loadFontCaptionTexts()
{
    const QString path = korva::testing::tempPath("main_eng.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[lang English]\n00210  Font:\n       Bold\n       Italic\n");
    file.close();
    ASSERT_TRUE(txLoadTextFile(path, false));
}

} // namespace

TEST(FontText, WritesBoldItalicNameAndSizeSeparatedByCr)
{
    EXPECT_EQ(suFontToText(FontSpec{"Arial", 12, true, false}), "True\rFalse\rArial\r12");
    EXPECT_EQ(suFontToText(FontSpec{"Liberation Mono", 8, false, true}), "False\rTrue\rLiberation Mono\r8");
}

TEST(FontText, ReadsEachPartOnItsOwn)
{
    // Empty text gives Arial 12, but parts missing from a started text stay empty, false or 0.
    // Only "True" counts as true, not "true". Halves round to the even number, 12.5 to 12 and 13.5
    // to 14; a size that is no number or too large gives 0. Spaces around the size and a fifth
    // part are ignored.
    const struct {
        const char* text;
        FontSpec font;
    } cases[] = {
        {"", {"Arial", 12, false, false}},
        {"True", {"", 0, true, false}},
        {"true\rTrue\rTahoma\r9", {"Tahoma", 9, false, true}},
        {"False\rFalse\rArial\r12.5", {"Arial", 12, false, false}},
        {"False\rFalse\rArial\r13.5", {"Arial", 14, false, false}},
        {"False\rFalse\rArial\rbig", {"Arial", 0, false, false}},
        {"False\rFalse\rArial\r99999", {"Arial", 0, false, false}},
        {"True\rTrue\rCourier New\r 10 \rextra", {"Courier New", 10, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.text).replace('\r', '|').toStdString());
        EXPECT_EQ(suTextToFont(c.text), c.font);
    }
    const FontSpec font{"Times New Roman", 11, true, true};
    EXPECT_EQ(suTextToFont(suFontToText(font)), font);
}

TEST(FontText, CaptionsShortAndLong)
{
    loadFontCaptionTexts();
    // A name of 18 letters is shown whole, while one of 20 is cut to its first 16 and "... " is
    // added.
    const struct {
        FontSpec font;
        bool shortForm;
        const char* caption;
    } cases[] = {
        {{"Tahoma", 8, true, false}, true, "Tahoma, 8 Bold"},
        {{"Tahoma", 8, true, true}, false, "Font: Tahoma, 8 Bold Italic"},
        {{"Arial", 12, false, true}, true, "Arial, 12 Italic"},
        {{"ABCDEFGHIJKLMNOPQRST", 10, false, false}, true, "ABCDEFGHIJKLMNOP... , 10"},
        {{"ABCDEFGHIJKLMNOPQR", 10, false, false}, true, "ABCDEFGHIJKLMNOPQR, 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(suFontCaption(c.font, c.shortForm), c.caption);
    }
}
