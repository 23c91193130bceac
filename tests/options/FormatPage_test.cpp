// The value-format page's logic: tabs by field kind, the tab a format opens on, the examples.
#include "options/FormatPage.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

// Kinds 1 and 2 offer all six tabs. Kinds 3 to 5 have one each, numbered two below the kind, so 5
// gives form3. Any other kind tried, 0 included, gets an empty list.
TEST(FormatPage, TabsByFieldKind)
{
    const QStringList all { "form0", "form1", "form2", "form3", "form4", "form5" };
    const struct {
        int16_t kind;
        QStringList tabs;
    } cases[] = { { 1, all }, { 2, all }, { 3, { "form1" } }, { 4, { "form2" } }, { 5, { "form3" } },
        { 0, {} }, { 6, {} }, { 100, {} } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(formatTabKeys(c.kind), c.tabs);
    }
}

TEST(FormatPage, TheFormatChoosesItsTabByItsFirstFourLetters)
{
    // The last four cases fall back to form0: an empty format, a capital letter, a leading space
    // and a word one letter short. The match is thus exact and case-sensitive.
    const struct {
        const char* format;
        const char* tab;
    } cases[] = { { "math 0.00", "form0" }, { "date numb", "form1" }, { "time hh:mm", "form2" },
        { "bool Yes/No", "form3" }, { "text UCASE^text LEFT2", "form4" }, { "rset |Name|, ", "form5" },
        { "", "form0" }, { "Date numb", "form0" }, { " date", "form0" }, { "dat", "form0" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatTabForFormat(QString::fromLatin1(c.format)), QString::fromLatin1(c.tab));
    }
}

TEST(FormatPage, ExamplesStartWithNoFormatAndTheCurrentOne)
{
    // The language code must be set before loading, and the texts loaded before the entries are
    // built from them.
    gProgram.langCode = QStringLiteral("eng");
    suLoadLanguage();
    const QStringList entries = formatExampleEntries(1, QStringLiteral("date numb"));
    // Stops here if the list is too short, since entries 0 to 2 are read below.
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0], txGetText(1595, 1));
    EXPECT_EQ(entries[1], txGetText(1595, 2) + QStringLiteral(" date numb"));
    EXPECT_EQ(entries.mid(2), txGetText(1592, 1).split(QStringLiteral("\r\n")));
    for (const QString& example : entries.mid(2))
        EXPECT_TRUE(example.startsWith(QStringLiteral("date "))) << example;

    // The position decides: 0 clears the format, 1 returns the current format passed in, and from
    // 2 on the entry's text is the format.
    EXPECT_EQ(formatOfExample(0, entries[0], QStringLiteral("date numb")), QString());
    EXPECT_EQ(formatOfExample(1, entries[1], QStringLiteral("date numb")), QStringLiteral("date numb"))
        << "the current entry gives the format itself, not its label";
    EXPECT_EQ(formatOfExample(2, entries[2], QStringLiteral("date numb")), entries[2]);
}

TEST(FormatPage, TestValuesAndTheRecordSetStart)
{
    EXPECT_EQ(formatTestValue(0), QStringLiteral("12345.6789"));
    EXPECT_EQ(formatTestValue(3), QStringLiteral("1"));
    EXPECT_EQ(formatTestValue(4), QStringLiteral("Hello World!"));
    EXPECT_EQ(formatTestValue(5), QStringLiteral("0"));
    // For the date and time tabs only the presence of a value is checked, not its text.
    EXPECT_FALSE(formatTestValue(1).isEmpty());
    EXPECT_FALSE(formatTestValue(2).isEmpty());

    EXPECT_EQ(recordSetFormatStart(QString(), QStringLiteral("Name")), QStringLiteral("rset |Name|, "));
    // A format of another kind is replaced by the start built from the field name, while an
    // existing rset format is kept whole.
    EXPECT_EQ(recordSetFormatStart(QStringLiteral("math 0"), QStringLiteral("Name")), QStringLiteral("rset |Name|, "));
    EXPECT_EQ(recordSetFormatStart(QStringLiteral("rset |A| - |B|"), QStringLiteral("Name")),
        QStringLiteral("rset |A| - |B|"));
}
