/*
 * Runs a ";" list of text operations over a value, each one working on the result of the one
 * before. formatTextOps prepares two readings of a written operation, finds its name in the
 * operations table and hands both to apply, which picks the helper. Numbers come from the reading
 * without blanks and in upper case, search and replacement texts from the one that keeps its
 * letters as written. An unknown name leaves the value as it is.
 */
#include "store/TextFormatOps.h"

#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/Md5Digest.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/FormatValue.h"
#include "store/StripTags.h"

#include <cmath>
#include <limits>

namespace korva {

namespace {

// Names in the order they are matched: a name that begins with another comes first.
enum class Op { LineN, LCase, UCase, Left, Right, TrimS, TrimW, TrimBr, Trim, Fldr, File, Line, Word, Symb,
    RepO, RepM, NoTags, From, UpTo, Code, LZro, LSpc, FSpc, Capi, Md5, Size, FStr, LStr };

// The search takes the first name that fits, so TRIMBR has to stand before TRIM: otherwise
// "TRIMBR" would run as TRIM with "BR" left over.
constexpr struct {
    const char16_t* name;
    Op op;
} operations[] = {{u"LINEN", Op::LineN}, {u"LCASE", Op::LCase}, {u"UCASE", Op::UCase}, {u"LEFT", Op::Left},
    {u"RIGHT", Op::Right}, {u"TRIMS", Op::TrimS}, {u"TRIMW", Op::TrimW}, {u"TRIMBR", Op::TrimBr},
    {u"TRIM", Op::Trim}, {u"FLDR", Op::Fldr}, {u"FILE", Op::File}, {u"LINE", Op::Line}, {u"WORD", Op::Word},
    {u"SYMB", Op::Symb}, {u"REPO", Op::RepO}, {u"REPM", Op::RepM}, {u"NOTAGS", Op::NoTags}, {u"FROM", Op::From},
    {u"UPTO", Op::UpTo}, {u"CODE", Op::Code}, {u"LZRO", Op::LZro}, {u"LSPC", Op::LSpc}, {u"FSPC", Op::FSpc},
    {u"CAPI", Op::Capi}, {u"MD5", Op::Md5}, {u"SIZE", Op::Size}, {u"FSTR", Op::FStr}, {u"LSTR", Op::LStr}};

const QString crlf = QStringLiteral("\r\n");

// Whole numbers of the operations: halves to the even neighbour, kept inside 32 bits.
int32_t wholeNumber(double n)
{
    const double r = roundHalfEven(n);
    // The clamp has to come before the cast, since converting a double outside the range of
    // int32_t is undefined.
    return int32_t(std::clamp(r, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// The longest text padding makes: a width beyond it (a mistyped "LSTR 99999999999") would
// otherwise ask for gigabytes and end the program.
constexpr qsizetype longestPadded = qsizetype(1) << 20;

QString pad(const QString& v, double count, QChar with, bool left)
{
    // "42" padded to 5 lacks 3 characters. A width at or below the text's length, negative ones
    // included, gives no fill, and the text is not cut. Taking the larger of the limit and
    // v.size() leaves a text already beyond the limit whole.
    const qsizetype missing = std::min(qsizetype(wholeNumber(count)), std::max(longestPadded, v.size())) - v.size();
    if (missing <= 0)
        return v;
    const QString fill(missing, with);
    return left ? fill + v : v + fill;
}

// For "abcdef", 2 gives "ab" and -2 gives "cdef"; 0 keeps the whole text.
QString keepLeft(const QString& v, double count)
{
    const int32_t n = wholeNumber(count);
    if (n > 0)
        return v.left(n);
    const qsizetype kept = v.size() + n;  // without the first -n characters
    return kept <= 0 ? QString() : v.right(kept);
}

// The mirror of keepLeft: for "abcdef", 2 gives "ef" and -2 gives "abcd".
QString keepRight(const QString& v, double count)
{
    const int32_t n = wholeNumber(count);
    if (n > 0)
        return v.right(n);
    const qsizetype kept = v.size() + n;  // without the last -n characters
    return kept <= 0 ? QString() : v.left(kept);
}

QString pickLine(const QString& v, double n)
{
    if (n < 0)
        return {};
    // Lines count from 0, and only a CR LF pair parts them: a lone line feed stays inside its
    // line. A number past the last line gives an empty text.
    const QStringList lines = v.split(crlf);
    const int32_t k = wholeNumber(n);
    return k < lines.size() ? lines.at(k) : QString();
}

QString pickWord(const QString& v, double n)
{
    if (n < 0)
        return {};
    // Punctuation turns into spaces in a copy, so word 1 of "Hi,Bob" is "Bob". Words count from 0,
    // and a space at the start makes word 0 empty.
    QString copy = v;
    for (QChar& c : copy)
        if (c == u',' || c == u'.' || c == u'!' || c == u':' || c == u';')
            c = u' ';
    glReplaceNoCase(copy, QStringLiteral("  "), QStringLiteral(" "), false);
    const QStringList words = copy.split(u' ');
    const int32_t k = wholeNumber(n);
    return k < words.size() ? words.at(k) : QString();
}

QString trimLineBreaks(const QString& v)
{
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    qsizetype first = 0;
    while (first < v.size() && isBreak(v.at(first)))
        ++first;
    // A text of nothing but line breaks is answered unchanged. Past this point some other
    // character exists, which is what stops the backward loop below.
    if (first == v.size())
        return v;
    qsizetype last = v.size() - 1;
    while (isBreak(v.at(last)))
        --last;
    return v.mid(first, last - first + 1);
}

QString capitalise(const QString& v)
{
    QString out = v;
    if (!out.isEmpty())
        out[0] = out.at(0).toUpper();
    // Only a character right after a space is raised and nothing is lowered: "new yORK" becomes
    // "New YORK".
    for (qsizetype i = 0; i + 1 < out.size(); ++i)
        if (out.at(i) == u' ' && out.at(i + 1) != u' ')
            out[i + 1] = out.at(i + 1).toUpper();
    return out;
}

// t reads "find->replacement", and a second arrow ends the replacement: "a->b->c" puts "b" for
// "a". Without an arrow, or with nothing before it, the value stays as it is.
QString replaceFound(const QString& v, const QString& t, bool firstOnly)
{
    const qsizetype arrow = t.indexOf(QStringLiteral("->"));
    if (arrow < 0)
        return v;
    const QString find = t.left(arrow);
    QString replacement = t.mid(arrow + 2);
    const qsizetype second = replacement.indexOf(QStringLiteral("->"));
    if (second >= 0)
        replacement.truncate(second);
    QString out = v;
    if (!find.isEmpty())
        glReplaceNoCase(out, find, replacement, firstOnly);
    return out;
}

QString unscrambled(const QString& v, const QString& t)
{
    const double n = std::trunc(mathSafeVal(t, false));
    // The remainder lies between -254 and 254 and so fits the 16-bit mode: 300 gives 45.
    const int16_t mode = int16_t(std::fmod(n, 255.0));
    return txUnscramble(v, mode);
}

bool isPadding(const QString& matching)
{
    for (const char16_t* name : {u"LSTR", u"FSTR", u"LSPC", u"FSPC", u"LZRO"})
        if (matching.startsWith(QStringView(name)))
            return true;
    return false;
}

QString apply(Op op, const QString& v, const QString& rest, const QString& t)
{
    // Called only by the operations that take a number, so the others do not evaluate rest.
    const auto n = [&] { return mathSafeVal(rest, false); };
    switch (op) {
    case Op::LineN:
        return QString::number(v.count(crlf) + 1);
    case Op::LCase:
        return v.toLower();
    case Op::UCase:
        return v.toUpper();
    case Op::Left:
        return keepLeft(v, n());
    case Op::Right:
        return keepRight(v, n());
    case Op::TrimS: {
        // Cuts after the last of the three marks and keeps the mark: "One. Two" gives "One.".
        const qsizetype at = std::max({v.lastIndexOf(u'.'), v.lastIndexOf(u'?'), v.lastIndexOf(u'!')});
        return at < 0 ? v : v.left(at + 1);
    }
    case Op::TrimW: {
        // The space itself is kept: "one two" gives "one ".
        const qsizetype at = v.lastIndexOf(u' ');
        return at < 0 ? v : v.left(at + 1);
    }
    case Op::TrimBr:
        return trimLineBreaks(v);
    case Op::Trim:
        return trimBlanks(v);
    case Op::Fldr:
        return glFileDir(v);
    case Op::File:
        return glFileName(v);
    case Op::Line:
        return pickLine(v, n());
    case Op::Word:
        return pickWord(v, n());
    case Op::Symb: {
        const double k = n();
        // SYMB counts characters from 0, hence the 1 added for mathSafeMid.
        return k < 0 || k >= double(v.size()) ? QString() : mathSafeMid(v, wholeNumber(k) + 1, 1);
    }
    case Op::RepO:
        return replaceFound(v, t, true);
    case Op::RepM:
        return replaceFound(v, t, false);
    case Op::NoTags:
        return ieStripTags(v);
    case Op::From: {
        // FROM and UPTO split at the first match, letter case included: "a=b=c" with "=" gives
        // "b=c" here and "a" for UPTO. Without a match both give an empty text.
        const qsizetype at = v.indexOf(t);
        return at < 0 ? QString() : v.mid(at + t.size());
    }
    case Op::UpTo: {
        const qsizetype at = v.indexOf(t);
        return at < 0 ? QString() : v.left(at);
    }
    case Op::Code:
        return unscrambled(v, t);
    case Op::LZro:
        return pad(v, n(), u'0', true);
    case Op::LSpc:
        return pad(v, n(), u' ', true);
    case Op::FSpc:
        return pad(v, n(), u' ', false);
    case Op::Capi:
        return capitalise(v);
    case Op::Md5:
        return winMD5(v);
    case Op::Size:
        return QString::number(v.size());
    case Op::FStr:
    case Op::LStr:
        if (rest.isEmpty())
            return v;
        // The first character of rest is the fill and what follows is the width: "LSTR*6" makes
        // "****ab" of "ab".
        return pad(v, mathSafeVal(rest.mid(1), false), rest.at(0), op == Op::LStr);
    }
    return v;
}

} // namespace

QString formatTextOps(const QString& value, const QString& argument)
{
    QString v = value;
    // The list is split before pvEscapeFormat sees the pieces, so a ";" that it might yield does
    // not start another operation.
    const QStringList list = trimBlanks(argument).split(u';');
    for (const QString& written : list) {
        QString matching = written;
        matching.remove(u' ');
        matching = matching.toUpper();
        // Only padding can make something of an empty value. The other operations are skipped, so
        // SIZE leaves an empty value empty instead of giving "0".
        if (v.isEmpty() && !isPadding(matching))
            continue;
        pvEscapeFormat(matching, false);
        QString literal = written;
        pvEscapeFormat(literal, false);
        for (const auto& entry : operations) {
            const QStringView name(entry.name);
            if (!matching.startsWith(name))
                continue;
            qsizetype lead = 0;
            while (lead < literal.size() && literal.at(lead) == u' ')
                ++lead;
            // The operations that use t all have four-letter names, hence the 4. Spaces after the
            // name belong to t: "FROM =" looks for " =", "FROM=" for "=".
            const QString t = literal.mid(lead + 4);
            v = apply(entry.op, v, matching.mid(name.size()), t);
            break;
        }
    }
    return v;
}

} // namespace korva
