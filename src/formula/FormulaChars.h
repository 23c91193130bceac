// Predicates on the characters and literals of formula code.
#pragma once

#include <QString>

namespace korva {

// One-character texts.
bool mathIsDigit(const QString& c);
bool mathIsNameChar(const QString& c);     // not empty, no digit, none of . , - + / * % ( )
bool mathIsArithChar(const QString& c);    // + - * / %
bool mathIsCallDelimiter(const QString& c); // , - + / * ( )
bool mathIsBlankChar(const QString& c);    // blank, line feed, carriage return

// At most 35 characters that read as a number.
bool mathIsNumberLiteral(const QString& text);
// The trimmed text begins and ends with "|".
bool mathIsBarQuoted(const QString& text);

// The same tests on one character, for the compiler's inner loops.
inline bool isFormulaDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isFormulaNameChar(QChar c);
inline bool isFormulaArithChar(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'%';
}

} // namespace korva
