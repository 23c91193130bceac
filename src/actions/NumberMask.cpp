/*
 * Writes a number through a mask in two passes over the same text. The first "#" run gives the
 * prefix, the group size and a provisional suffix; the "0" runs then set the least integer width
 * and the decimals, and replace that suffix. With "###,###0.00", 1234.5 becomes "1,234.50". A mask
 * with neither "#" nor "0" gives only the sign and the integer digits.
 */
#include "actions/NumberMask.h"

#include "actions/TextFormula.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <cmath>
#include <optional>

namespace korva {

namespace {

// Digits of a whole, non-negative double; beyond 15 digits the double's own digits.
QString wholeDigits(double w) { return QString::number(w, 'f', 0); }

// The decimals as typed: the digits at the end of the value after a character that is neither
// "-" nor a space.
QString typedDecimals(const QString& v)
{
    // "12.50" gives "50", while "1250" and "-5" give nothing, since no decimal character stands
    // before their digits.
    qsizetype i = v.size();
    while (i > 0 && v.at(i - 1).unicode() >= u'0' && v.at(i - 1).unicode() <= u'9')
        --i;
    if (i == 0 || v.at(i - 1) == u'-' || v.at(i - 1) == u' ')
        return {};
    return v.mid(i);
}

QString groupedDigits(double integer, qsizetype group, const QString& separator)
{
    QString digits = wholeDigits(integer);
    QString out;
    // Strictly greater, so no separator leads the number: with groups of three, 123 stays whole
    // and 1234567 becomes "1,234,567".
    while (digits.size() > group) {
        out.prepend(separator + digits.right(group));
        digits.chop(group);
    }
    return digits + out;
}

} // namespace

QString formatNumberMask(const QString& value, const QString& maskText)
{
    QString mask = maskText;
    // Expanded before the mask is scanned, so a "#" or "0" in the inserted text acts as part of
    // the mask.
    if (mask.contains(QStringLiteral("[$")))
        mask = ieExpandTextFormula(mask, gDatabase.curRecord);

    const double x = mathSafeVal(value, true);
    const QString noZero = QStringLiteral("|NO_ZERO|");
    // Tests the value before rounding, so 0.001 is still written under a two-decimal mask.
    if (x == 0.0 && mask.contains(noZero, Qt::CaseInsensitive))
        return {};
    glReplaceNoCase(mask, noZero, QString(), false);

    const double integer = std::trunc(std::fabs(x));
    const double fraction = std::fabs(x) - integer;
    const QString sign = x < 0 ? QStringLiteral("-") : QString();
    const QString typed = typedDecimals(value);
    const qsizetype length = mask.size();

    std::optional<QString> prefix, suffix;
    QString intText, decSep, decimals;
    qsizetype zlen = 0;

    // Group part.
    const qsizetype p = mask.indexOf(u'#');
    if (p >= 0) {
        decimals = typed;
        prefix = mask.left(p);
        qsizetype e = p;
        while (e + 1 < length && mask.at(e + 1) == u'#')
            ++e;
        const qsizetype g = e - p + 1;
        const qsizetype q = mask.indexOf(u'#', e + 1);
        if (q >= 0) {
            const QString sep = mask.mid(p + g, q - (p + g));
            intText = groupedDigits(integer, g, sep);
            // What is left after the prefix, the separator and two runs, the second counted as
            // long as the first.
            const qsizetype kept = length - 2 * g - sep.size() - prefix->size();
            suffix = kept > 0 ? mask.right(kept) : QString();
        } else {
            intText = wholeDigits(integer);
            suffix = mask.mid(e + 1);
        }
    } else {
        intText = wholeDigits(integer);
    }
    if (integer == 0.0)
        intText = QStringLiteral("0");

    // Zero part.
    const qsizetype z = mask.indexOf(u'0');
    if (z < 0) {
        decSep = QStringLiteral(".");
    } else {
        if (!prefix)
            prefix = mask.left(z);
        qsizetype e1 = z;
        while (e1 + 1 < length && mask.at(e1 + 1) == u'0')
            ++e1;
        zlen = e1 - z + 1;
        const qsizetype r = mask.indexOf(u'0', e1 + 1);
        if (r >= 0) {
            qsizetype end = r;
            while (end + 1 < length && mask.at(end + 1) == u'0')
                ++end;
            const qsizetype d = end - r + 1;
            decimals = wholeDigits(std::floor(fraction * std::pow(10.0, double(d)) + 0.5));
            // A fraction that rounds up to a full unit is held at nines, as the integer digits are
            // already set: 0.999 with two decimals gives 100, written as "99".
            if (decimals.size() > d)
                decimals = QString(d, u'9');
            // Restores leading zeros: 0.05 with two decimals gives 5, written as "05".
            decimals = decimals.rightJustified(d, u'0');
            decSep = mask.mid(e1 + 1, r - e1 - 1);
            // The star stands for the decimals as typed, so "0,*" writes 3.14 as "3,14".
            suffix = mask.mid(end + 1);
        } else if (const qsizetype star = mask.indexOf(u'*', z + 1); star >= 0) {
            decimals = typed;
            decSep = mask.mid(e1 + 1, star - e1 - 1);
            suffix = mask.mid(star + 1);
        } else {
            decimals.clear();
            decSep = QStringLiteral(".");
            suffix = mask.mid(e1 + 1);
        }
    }

    // Pads after grouping, so separators count towards the width.
    if (intText.size() < zlen)
        intText = intText.rightJustified(zlen, u'0');
    QString out = prefix.value_or(QString()) + sign + intText;
    if (!decimals.isEmpty())
        out += decSep + decimals;
    return out + suffix.value_or(QString());
}

} // namespace korva
