// What the parser editor derives from a parser string and its sample text, without widgets:
// the text of a field definition's row, the boundaries around a selection, keyword lines and
// the names of the field variables.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The key of a field definition's entry: "field_bl" and 2 give "field_bl2".
QString parserFieldKey(const char* name, int32_t index);

// The row of the editor's field list for definition i: its boundaries, where the value goes
// (a field of the record type formId, a variable) and, on a second line, the value that the
// test results (gParserTestResults' form) hold for it. independent: every definition searches
// the whole text, so an empty left boundary means the start of the text.
QString parserFieldRowText(const QString& parser, int32_t index, int32_t formId, bool independent,
    const QString& testResults);

// The left and right boundary that a new field made from the selection (a 0-based start and a
// length in the sample text) gets: up to 10 characters before and after it; one that holds a
// line break keeps only the line next to the selection (trimmed) and that line break, written
// as "[BR]".
struct SelectionBoundaries {
    QString left;
    QString right;
};
SelectionBoundaries parserSelectionBoundaries(const QString& sample, int32_t start, int32_t length);

// The text without its empty lines (lines of blanks count as empty), joined with CR LF.
QString RemoveEmptyLines(const QString& text);

// True when the keyword is already one line of the box's text (lines compared as they stand,
// the text trimmed as a whole).
bool parserKeywordListed(const QString& boxText, const QString& keyword);

// The variable names of the field definitions that name one, in definition order, joined by
// single blanks.
QString parserFieldVariables(const QString& parser);

} // namespace korva
