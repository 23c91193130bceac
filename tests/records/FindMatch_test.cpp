// Matching the find window's words: splitting at AND and OR, whole words and letter case, the
// context of a match, replacing, and search texts that leave an empty word.
#include "records/FindMatch.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Exercises the search in two stages: splitFindWords turns a search text into a FindWords, and
// findWord or matchText then applies it to a text. The FindWords carries the word list, the AND/OR
// joins between the words and the whole-word and match-case switches, which tests set after
// splitting. The helpers contexts and replaced call matchText in a loop with the same text and
// start variables, so each call goes on where the one before stopped, until nothing more is found.
TEST(FindMatch, TheSearchTextSplitsAtAndAndOrOnly)
{
    // joinedByAnd has one entry fewer than words: entry i says whether word i and word i + 1 are
    // joined by AND, so "a OR b AND c" gives {false, true}. A separator needs a space on both
    // sides, which keeps "catand dog" whole.
    const struct {
        const char* text;
        QStringList words;
        std::vector<bool> joinedByAnd;
    } cases[] = {
        {"cat and dog", {"cat", "dog"}, {true}},
        {"cat AND  dog", {"cat", "dog"}, {true}},
        {"catand dog", {"catand dog"}, {}},
        {"cat anddog", {"cat anddog"}, {}},
        {"a OR b AND c", {"a", "b", "c"}, {false, true}},
        {"  lone word ", {"  lone word "}, {}},
        {"cat Or dog and bird", {"cat", "dog", "bird"}, {false, true}},
    };
    for (const auto& c : cases) {
        const FindWords find = splitFindWords(QString::fromUtf8(c.text));
        EXPECT_EQ(find.words, c.words) << c.text;
        EXPECT_EQ(find.joinedByAnd, c.joinedByAnd) << c.text;
    }
}

TEST(FindMatch, MoreSeparatorsThanTheWordListHoldsStayInTheLastWord)
{
    QStringList parts;
    for (int i = 0; i < 200; ++i)
        parts << QStringLiteral("w%1").arg(i);
    const FindWords find = splitFindWords(parts.join(QStringLiteral(" OR ")));
    // An assertion rather than an expectation, because last() below needs a list that is not
    // empty. Words w0 to w127 get entries of their own; the rest, from w128 to w199, stays in one
    // entry with its ORs.
    ASSERT_EQ(find.words.size(), findWordLimit);
    EXPECT_EQ(find.joinedByAnd.size(), size_t(findWordLimit - 1));
    EXPECT_TRUE(find.words.last().startsWith(QStringLiteral("w128 OR w129")));
}

TEST(FindMatch, WholeWordAndMatchCase)
{
    FindWords find = splitFindWords(QStringLiteral("cat"));
    find.wholeWord = true;
    // A letter next to the hit rules it out, a digit or a hyphen does not. In "cats and a cat" the
    // hit at 0 is passed over and the search goes on to the one at 11.
    const struct {
        const char* text;
        int at;
    } wholeWordCases[] = {{"cat2", 0}, {"cat-like", 0}, {"cats", -1}, {"bobcat", -1}, {"cats and a cat", 11}, {"", -1}};
    for (const auto& c : wholeWordCases)
        EXPECT_EQ(findWord(find, QString::fromUtf8(c.text), 0, find.words[0]), c.at) << c.text;

    find.wholeWord = false;
    EXPECT_EQ(findWord(find, QStringLiteral("a CAT"), 0, QStringLiteral("cat")), 2);
    find.matchCase = true;
    EXPECT_EQ(findWord(find, QStringLiteral("a CAT"), 0, QStringLiteral("cat")), -1);
    EXPECT_EQ(findWord(find, QStringLiteral("anything"), 0, QString()), -1) << "an empty word is never found";
}

// Every context the words give in the text, as the search collects them.
QStringList contexts(const QString& search, QString text)
{
    const FindWords find = splitFindWords(search);
    QStringList found;
    int start = 0;
    // matchText moves start past each match, so the loop ends once the rest of the text has none.
    // The false asks for no replacing.
    for (TextMatch match; (match = matchText(find, text, start, false, {})).found;)
        found << match.context;
    return found;
}

TEST(FindMatch, ContextsShowTwentyCharactersAroundEachMatch)
{
    EXPECT_EQ(contexts(QStringLiteral("cat"), QStringLiteral("cat cat")), (QStringList{"_cat_ cat", "cat _cat_"}));
    // 23 characters stand before "end"; the nearest 20 are kept, so "012" is dropped.
    EXPECT_EQ(contexts(QStringLiteral("end"), QStringLiteral("0123456789abcdefghijKLMend")),
        QStringList{"3456789abcdefghijKLM_end_"});
    EXPECT_EQ(contexts(QStringLiteral("x"), QStringLiteral("x0123456789abcdefghijKLM")),
        QStringList{"_x_0123456789abcdefghij"});
    EXPECT_EQ(contexts(QStringLiteral("CAT"), QStringLiteral("one\r\nCat\r\ntwo")), QStringList{"one _Cat_ two"})
        << "the text's own case, line breaks as spaces";
}

TEST(FindMatch, WordsCombineLeftToRight)
{
    // AND does not bind tighter than OR: "a OR b AND c" means (a OR b) AND c, so "only a" fails
    // for want of c. An empty word counts as not found, which spoils "cat AND " but leaves " OR
    // cat" to its second word.
    const struct {
        const char* search;
        const char* text;
        bool found;
    } cases[] = {
        {"cat AND dog", "a cat and a dog", true},
        {"cat AND dog", "a cat alone", false},
        {"cat OR dog", "a dog alone", true},
        {"a OR b AND c", "only b and c", true},
        {"a OR b AND c", "only a", false},
        {"x AND y OR z", "just z", true},
        {" OR cat", "a cat", true},
        {"cat AND ", "a cat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!contexts(QString::fromUtf8(c.search), QString::fromUtf8(c.text)).isEmpty(), c.found)
            << c.search << " in " << c.text;
}

// The text after replacing, at each match, the word that matched.
QString replaced(const QString& search, QString text, const QString& replacement)
{
    const FindWords find = splitFindWords(search);
    int start = 0;
    // The body is empty because matchText does the work on text and start themselves.
    while (matchText(find, text, start, true, replacement).found) {
    }
    return text;
}

TEST(FindMatch, ReplacingPutsInTheReplacementAndGoesOnAfterIt)
{
    EXPECT_EQ(replaced(QStringLiteral("o"), QStringLiteral("oo"), QStringLiteral("e")), QStringLiteral("ee"));
    // Ends only because the search resumes behind the inserted "xx"; resuming at the match would
    // find a new x each time.
    EXPECT_EQ(replaced(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("xx")), QStringLiteral("xx"));
    EXPECT_EQ(replaced(QStringLiteral("old"), QStringLiteral("Old and OLD"), QStringLiteral("new")),
        QStringLiteral("new and new"));
    EXPECT_EQ(replaced(QStringLiteral("cat OR dog"), QStringLiteral("dog only"), QStringLiteral("X")),
        QStringLiteral("X only"))
        << "the word that matched is replaced";
    EXPECT_EQ(replaced(QStringLiteral("cat OR dog"), QStringLiteral("dog and cat"), QStringLiteral("X")),
        QStringLiteral("dog and X"))
        << "the first word in list order that is found, where it is found; the search goes on after it";
    // AND is judged on the text from start onwards: once the cat at 5 is replaced, the dog at 0
    // lies behind and the second cat stays.
    EXPECT_EQ(replaced(QStringLiteral("cat AND dog"), QStringLiteral("dog, cat, cat"), QStringLiteral("X")),
        QStringLiteral("dog, X, cat"))
        << "the first word in list order that is found; after it no dog follows";
}

} // namespace
} // namespace korva
