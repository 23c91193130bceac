/*
 * Turns a name into digit texts by arithmetic in doubles over its lower-cased code-page bytes.
 * Both keys work on the characters of a double's number text, so a change in number formatting
 * would change the keys.
 */
#include "formula/TextKeys.h"

#include "common/CodePage.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"

#include <QByteArray>

#include <cmath>
#include <cstring>

namespace korva {

namespace {

// The text in the 8-bit code page the keys were defined on (Windows-1252).
QByteArray codePageBytes(const QString& text)
{
    // A character outside the code page counts as '?', so names differing only in such characters
    // get equal keys.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(char(encodeCodePageChar(1252, c.unicode()).value_or('?')));
    return bytes;
}

QString numberText(double value) { return std::isfinite(value) ? cstr(value) : QStringLiteral("0"); }

} // namespace

QString mathTextDigest13(const QString& text)
{
    const QByteArray b = codePageBytes(text.toLower());
    double total = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const double byte = static_cast<unsigned char>(b[i]);
        // For "x" (byte 120) at i = 0 this adds 120 * 7 + 120 * 1 = 960.
        total += byte * double(i + 7) + byte * std::pow(256.0 + double(i % 137), double(i % 5));
    }
    QString q = numberText(total);
    // Each round folds the last character into the rest; the bound only guards against number
    // texts that never shrink.
    for (int d = 1; q.size() > 13 && d < 1000; ++d) {
        const double c = mathSafeVal(q.right(1), false);
        const double e = mathSafeVal(q.left(q.size() - 1), false);
        // 12345678901234 becomes 301 * 4 + 1234567890123 = 1234567891327, whose 13 characters end
        // the loop.
        q = numberText(std::pow(301.0, d) * c + e);
    }
    if (q.size() < 13)
        q = QString(13 - q.size(), u'0') + q;
    return glNormalizeNumText(q, false);
}

QString mathTextHash(const QString& text)
{
    const qsizetype length = text.size();
    double sum = 0;
    for (qsizetype k = 0; k <= length / 8; ++k) {
        // The last piece is the final 8 characters: at length 9 it overlaps the first, at length 8
        // it repeats it.
        const QString piece = 8 * k + 9 > length ? text.right(8) : text.mid(8 * k, 8);
        // The padding guarantees the 8 bytes that memcpy reads, even for an empty text.
        const QByteArray block = codePageBytes((piece + QStringLiteral("        ")).toLower()).left(8);
        double v = 0;
        std::memcpy(&v, block.constData(), sizeof v);
        const QString s = numberText(v);
        int c = 0;
        for (const QChar ch : s) {
            const bool isDigit = ch >= u'0' && ch <= u'9';
            const double digit = isDigit ? double(ch.unicode() - u'0') : 0.0;
            // In block 0 the digits 12 give 1 + 20 = 21. After 15 digits the place goes back to 3.
            sum = (std::pow(10.0, c) * (double(k + 1) * digit) + sum) + double(k);
            if (isDigit && ++c > 14)
                c = 3;
        }
    }
    QString r = numberText(sum);
    const qsizetype e = r.indexOf(u'E');
    if (e >= 0)
        r.truncate(e);
    return glNormalizeNumText(r, false);
}

} // namespace korva
