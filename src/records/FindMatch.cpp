/*
 * Turns a typed search text into a word list with join flags, then steps through a field's text
 * one match at a time. The caller keeps the start position and passes it back until nothing is
 * found, so each call resumes where the last one ended. The options in the word list are not set
 * by the splitting; they must be filled in before matching.
 */
#include "records/FindMatch.h"

namespace korva {

namespace {

// Digits, punctuation and scripts without case count as boundaries, so "cat" is a whole word in
// "cat1" but not in "cats".
bool isLetter(QChar c) { return c.toUpper() != c.toLower(); }

// The separator that starts first in the upper-cased rest: its position and length, -1 none.
struct Separator {
    int at = -1;
    int length = 0;
    bool isAnd = false;
};

Separator firstSeparator(const QString& rest)
{
    const QString upper = rest.toUpper();
    const int andAt = int(upper.indexOf(QLatin1String(" AND ")));
    const int orAt = int(upper.indexOf(QLatin1String(" OR ")));
    if (andAt < 0 && orAt < 0)
        return {};
    // In "x OR y AND z" the OR at 1 comes before the AND at 6, so OR is cut first.
    if (orAt < 0 || (andAt >= 0 && andAt < orAt))
        return {andAt, 5, true};
    return {orAt, 4, false};
}

} // namespace

FindWords splitFindWords(const QString& text)
{
    FindWords find;
    QString rest = text;
    while (find.words.size() < findWordLimit - 1) {
        const Separator separator = firstSeparator(rest);
        if (separator.at < 0)
            break;
        find.words << rest.left(separator.at).trimmed();
        find.joinedByAnd.push_back(separator.isAnd);
        rest = rest.mid(separator.at + separator.length).trimmed();
    }
    // This keeps one more word than flags, which the index i - 1 in matchText relies on; an empty
    // text gives one empty word.
    find.words << rest;
    return find;
}

int findWord(const FindWords& find, const QString& text, int start, const QString& word)
{
    if (word.isEmpty())
        return -1;
    const Qt::CaseSensitivity sensitivity = find.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int from = start;
    while (true) {
        const int at = int(text.indexOf(word, from, sensitivity));
        if (at < 0 || !find.wholeWord)
            return at;
        const int after = at + int(word.size());
        const bool letterBefore = at > 0 && isLetter(text[at - 1]);
        const bool letterAfter = after < text.size() && isLetter(text[after]);
        if (!letterBefore && !letterAfter)
            return at;
        // The word is not empty here, so the position moves forward each time and the loop ends.
        from = after;
    }
}

TextMatch matchText(const FindWords& find, QString& text, int& start, bool replace, const QString& replacement)
{
    TextMatch match;
    if (text.isEmpty() || find.words.isEmpty())
        return match;
    bool result = false;
    int matchAt = -1;
    qsizetype matchWord = -1;
    for (qsizetype i = 0; i < find.words.size(); ++i) {
        const int at = findWord(find, text, start, find.words[i]);
        const bool found = at >= 0;
        // List order decides, not position: for "dog OR cat" in "cat dog" the match is "dog" at 4.
        if (found && matchWord < 0) {
            matchWord = i;
            matchAt = at;
        }
        if (i == 0)
            result = found;
        else if (find.joinedByAnd[size_t(i - 1)])
            result = result && found;
        else
            result = result || found;
    }
    // A true result needs at least one word found, so matchWord is a valid index below.
    if (!result)
        return match;

    const int wordLength = int(find.words[matchWord].size());
    if (replace) {
        // The word that matched first in list order is replaced where it was found.
        text = text.left(matchAt) + replacement + text.mid(matchAt + wordLength);
        // Skipping the inserted text keeps a replacement that contains the word, such as "a" by
        // "aa", from matching again endlessly.
        start = matchAt + int(replacement.size());
        match.found = true;
        return match;
    }
    const int before = std::max(0, matchAt - findContextLength);
    match.context = text.mid(before, matchAt - before) + QLatin1Char('_') + text.mid(matchAt, wordLength)
        + QLatin1Char('_') + text.mid(matchAt + wordLength, findContextLength);
    match.context.replace(QLatin1String("\r\n"), QLatin1String(" "));
    start = matchAt + wordLength;
    match.found = true;
    return match;
}

} // namespace korva
