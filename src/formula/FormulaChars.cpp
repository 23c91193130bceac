/*
 * Classifies single characters and short texts for formula reading; the tests taking a QString as
 * a character reject anything but exactly one.
 */
#include "formula/FormulaChars.h"

namespace korva {

// Defined by exclusion, so blanks and bars pass too.
bool isFormulaNameChar(QChar c)
{
    static const QString delimiters = QStringLiteral(".,-+/*%()");
    return !isFormulaDigit(c) && !delimiters.contains(c);
}

bool mathIsDigit(const QString& c) { return c.size() == 1 && isFormulaDigit(c[0]); }

bool mathIsNameChar(const QString& c) { return c.size() == 1 && isFormulaNameChar(c[0]); }

bool mathIsArithChar(const QString& c) { return c.size() == 1 && isFormulaArithChar(c[0]); }

// Unlike the name test's list, this one lacks the point and the percent sign.
bool mathIsCallDelimiter(const QString& c)
{
    static const QString delimiters = QStringLiteral(",-+/*()");
    return c.size() == 1 && delimiters.contains(c[0]);
}

bool mathIsBlankChar(const QString& c)
{
    return c.size() == 1 && (c[0] == u' ' || c[0] == u'\n' || c[0] == u'\r');
}

// Signs are refused; "5." and ".5" pass, "1.2.3" does not.
bool mathIsNumberLiteral(const QString& text)
{
    if (text.isEmpty() || text.size() > 35)
        return false;
    int points = 0;
    for (const QChar c : text) {
        if (c == u'.')
            ++points;
        else if (!isFormulaDigit(c))
            return false;
    }
    return points <= 1 && text != u".";
}

bool mathIsBarQuoted(const QString& text)
{
    const QString t = text.trimmed();
    // The length test keeps a lone bar from serving as both ends.
    return t.size() >= 2 && t.startsWith(u'|') && t.endsWith(u'|');
}

} // namespace korva
