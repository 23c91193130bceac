/*
 * Checks the match of a whole text against a mask, where a star stands for a run of characters,
 * possibly empty, and a question mark for exactly one. A table covers the ordinary rules. A second
 * test builds texts and masks at the edge of the matcher's limits, where going over a limit gives
 * a plain false.
 */
#include "common/WildcardMask.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(WildcardMask, MatchesStarsAndQuestionMarks)
{
    // Matching respects case, and "|" is an ordinary character. "abcabc" against "a*c" needs the
    // star to reach past the first "c". A mask of blanks is compared literally unless
    // blankMatchesAll is set; then it accepts everything, as the empty mask does.
    const struct {
        const char* text;
        const char* mask;
        bool blankMatchesAll;
        bool matches;
    } cases[] = {
        {"report.txt", "*.txt", false, true},
        {"report.txt", "report*", false, true},
        {"report", "report*", false, true},
        {"ab", "a?", false, true},
        {"abc", "a?", false, false},
        {"a", "a?", false, false},
        {"aa", "?a", false, true},
        {"mytext", "*text*", false, true},
        {"REPORT.TXT", "*.txt", false, false},
        {"", "*", false, true},
        {"", "**", false, true},
        {"", "?", false, false},
        {"", "*?", false, false},
        {"", "a*", false, false},
        {"", "", false, true},
        {"abc", "", false, false},
        {"abc", "", true, true},
        {"abc", "   ", true, true},
        {"abc", "   ", false, false},
        {"   ", "   ", false, true},
        {"a|b", "a|b", false, true},
        {"a|b", "?|?", false, true},
        {"abcabc", "a*c", false, true},
        {"abcab", "a*c", false, false},
        {"axxbyyb", "a*b", false, true},
        {"ab", "a??b*", false, false},
        {"axyb", "a??b*", false, true},
        {"axybzz", "a??b*", false, true},
        {"xab", "*?b", false, true},
        {"b", "*?b", false, false},
        {"aXbXc", "a*b*c", false, true},
        {"abc", "*?*", false, true},
        {"*", "?", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" ~ \"" << c.mask << '"');
        EXPECT_EQ(glMatchMask(QString::fromUtf8(c.text), QString::fromUtf8(c.mask), c.blankMatchesAll), c.matches);
    }
}

TEST(WildcardMask, LimitsOfTheSegments)
{
    // "*" covers at most 32,000 characters.
    const QString longText = QStringLiteral("a") + QString(32000, u'x') + QStringLiteral("b");
    // The text has 32,002 characters here, so the limit applies to what the star covers, not to
    // the whole text.
    EXPECT_TRUE(glMatchMask(longText, QStringLiteral("a*b"), false));
    EXPECT_FALSE(glMatchMask(QStringLiteral("a") + QString(32001, u'x') + QStringLiteral("b"), QStringLiteral("a*b"), false));

    // 65 letters and 64 question marks make the 129. One more pair gives 131 segments, which is
    // refused although the text would fit the mask.
    QString mask129;  // 129 segments: a ? a ? ... a
    for (int i = 0; i < 65; ++i)
        mask129 += i == 0 ? QStringLiteral("a") : QStringLiteral("?a");
    QString text129 = mask129;
    text129.replace(u'?', u'z');
    EXPECT_TRUE(glMatchMask(text129, mask129, false));
    EXPECT_FALSE(glMatchMask(text129 + QStringLiteral("za"), mask129 + QStringLiteral("?a"), false));

    // Many stars over a text that almost matches: must answer at once, not after exponential work.
    EXPECT_FALSE(glMatchMask(QString(200, u'a'), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b"), false));
}
