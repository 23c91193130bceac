/*
 * Small independent text functions that share no state: cutting, trimming, filling, replacing,
 * counting, a checksum and a pattern match. Most leave their input alone and return a new text,
 * while the replacing one changes its argument and tells whether it did. Out-of-range lengths and
 * empty search texts are caught before Qt sees them.
 */
#include "common/TextHelpers.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"

#include <QRegularExpression>

namespace korva {

// The start counts from 1, and a range that runs past the end gives an empty text, not a shorter
// one: from "abc", start 2 gives "bc" for length 2 but nothing for length 3. The sum is taken in
// 64 bits so that large arguments cannot overflow.
QString mathSafeMid(const QString& text, int32_t start, int32_t length)
{
    if (start < 1 || length < 1 || static_cast<int64_t>(start) + length - 1 > text.size())
        return QString();
    return text.mid(start - 1, length);
}

// The test is needed because QString::left returns the whole text for a negative count.
QString glSafeLeft(const QString& text, int32_t n) { return n <= 0 ? QString() : text.left(n); }

QString glSafeRight(const QString& text, int32_t n) { return n <= 0 ? QString() : text.right(n); }

QString glSkipLeft(const QString& text, int32_t n)
{
    if (n <= 0)
        return text;
    return n >= text.size() ? QString() : text.mid(n);
}

// Removes only the blank itself; tabs and line breaks stay, unlike with QString::trimmed.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

// A value whose text does not read as a number counts as 0 and is then clamped, so a range of 1 to
// 5 gives 1.
double glClamp(const QVariant& value, double minimum, double maximum)
{
    const double v = mathSafeVal(cstr(value), false);
    if (v < minimum)
        return minimum;
    if (v > maximum)
        return maximum;
    return v;
}

QString glNullsToCommas(const QString& text)
{
    QString out = text;
    out.replace(QChar(0), QChar(u','));
    return out;
}

QString glFillPlaceholder(const QString& text, const QVariant& value)
{
    static const QString placeholder = QStringLiteral("[*]");
    const QString filler = cstr(value);
    const bool fillerHasPlaceholder = filler.contains(placeholder);
    // With an empty filler, "[[*]*]" first becomes "[*]" and then an empty text.
    QString out = text;
    // Searching from the start each time also fills a placeholder that a filling put together.
    for (qsizetype at = out.indexOf(placeholder); at >= 0; at = out.indexOf(placeholder)) {
        out.replace(at, placeholder.size(), filler);
        // A filler that itself holds the placeholder would be found again forever, so only the
        // first place is filled.
        if (fillerHasPlaceholder)
            break;
    }
    return out;
}

bool glReplaceNoCase(QString& text, const QString& find, const QString& replacement, bool firstOnly)
{
    if (find.isEmpty())
        return false;
    bool replaced = false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(find, from, Qt::CaseInsensitive);
        if (hit < 0)
            break;
        text.replace(hit, find.size(), replacement);
        replaced = true;
        if (firstOnly)
            break;
        // Going on behind the inserted text keeps it from being matched again: replacing "a" by
        // "aa" in "aba" ends with "aabaa".
        from = hit + replacement.size();
    }
    return replaced;
}

int32_t glCountNoCase(const QString& text, const QString& find)
{
    if (find.isEmpty())
        return 0;
    int32_t count = 0;
    // Each search starts behind the last hit, so overlapping hits do not count: "aa" is found
    // twice in "aaaa".
    for (qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(find, at + find.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

// Mode 0 adds up the character codes, so "AB" gives 65 + 66 = 131 in either letter order. Mode 1
// weights each code by its squared position and adds 3: "AB" gives 68 + 267 = 335, "BA" 332.
int32_t glTextChecksum(const QString& text, int32_t mode)
{
    if (mode != 0 && mode != 1)
        return 0;
    uint32_t sum = 0;  // unsigned so that overflow wraps instead of being undefined
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint32_t code = text.at(i).unicode();
        if (mode == 0) {
            sum += code;
        } else {
            const auto position = static_cast<uint32_t>(i + 1);
            sum += code * position * position + 3;
        }
    }
    return static_cast<int32_t>(sum);
}

QString txRegexMatch(const QString& text, const QString& pattern)
{
    const QRegularExpression re(pattern,
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid())
        return {};
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return {};
    // The count is that of the pattern's groups, not of those that matched: "a(b)?" on "ac" gives
    // an empty text, not "a".
    return re.captureCount() > 0 ? match.captured(1) : match.captured(0);
}

} // namespace korva
