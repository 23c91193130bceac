// Matching the find window's search words in a field's text: splitting the search text into
// words joined by AND and OR, finding one word (whole word, match case), and finding the next
// place where the words match, with its context or with the replacement put in.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

// The words of one search and how they are joined, with the options they are matched with.
struct FindWords {
    // At most findWordLimit words; a search text with more separators keeps the rest, operators
    // and all, in the last word.
    QStringList words;
    // One flag per word but the last: true when the word is joined to the next by AND, false OR.
    std::vector<bool> joinedByAnd;
    bool matchCase = false;
    bool wholeWord = false;
};

inline constexpr int findWordLimit = 129;
// The characters of context shown on each side of a match.
inline constexpr int findContextLength = 20;

// Splits the search text at " AND " and " OR " (any letter case), trimming each word; a text
// without separators is one word exactly as typed. The words combine strictly left to right.
FindWords splitFindWords(const QString& text);

// The position (from 0) of the first occurrence of the word at or after start, -1 when none.
// With wholeWord the occurrence must not have a letter right before or after it (a letter being
// a character whose upper and lower case differ). An empty word is never found.
int findWord(const FindWords& find, const QString& text, int start, const QString& word);

// One answer of matchText.
struct TextMatch {
    bool found = false;
    QString context; // search mode: before "_" the match "_" after, line breaks as spaces
};

// Finds the next place from start where the words match as a whole (the joined results of
// each word found from start); the match is the first word of the list that occurs. Search
// mode: answers its context and moves start past the match. Replace mode: replaces the next
// occurrence of the first word (the one the user confirmed) by the replacement, and moves
// start past the replacement. Nothing found (or an empty text): found stays false.
TextMatch matchText(const FindWords& find, QString& text, int& start, bool replace, const QString& replacement);

} // namespace korva
