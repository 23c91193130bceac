/*
 * Cuts script text into tokens in one pass from left to right. Each turn of the main loop looks at
 * the character at the current index and either skips blanks, a comment or a continued line end,
 * or appends one token and moves past it. Small helpers classify characters, rewrite date literals
 * and pick the type of number literals. Line and line start are tracked along the way, so that
 * tokens and errors carry a position counted from 1. The first error throws, and no partial token
 * list is returned.
 */
#include "platform/vbscript/Lexer.h"

#include "platform/vbscript/DateTime.h"
#include "platform/vbscript/ErrorText.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace korva::vbscript {

namespace {

// The keys are lower case, so a word must be lowered before the lookup; that is what makes
// keywords case-insensitive. "rem" is left out because it starts a comment and is handled in
// tokenize.
const QHash<QString, Kw>& keywordTable()
{
    // Built on the first call and shared by later ones.
    static const QHash<QString, Kw> table = {
        {QStringLiteral("and"), Kw::And}, {QStringLiteral("byref"), Kw::ByRef},
        {QStringLiteral("byval"), Kw::ByVal}, {QStringLiteral("call"), Kw::Call},
        {QStringLiteral("case"), Kw::Case}, {QStringLiteral("class"), Kw::Class},
        {QStringLiteral("const"), Kw::Const}, {QStringLiteral("default"), Kw::Default},
        {QStringLiteral("dim"), Kw::Dim}, {QStringLiteral("do"), Kw::Do},
        {QStringLiteral("each"), Kw::Each}, {QStringLiteral("else"), Kw::Else},
        {QStringLiteral("elseif"), Kw::ElseIf}, {QStringLiteral("empty"), Kw::Empty},
        {QStringLiteral("end"), Kw::End}, {QStringLiteral("eqv"), Kw::Eqv},
        {QStringLiteral("erase"), Kw::Erase}, {QStringLiteral("error"), Kw::Error},
        {QStringLiteral("exit"), Kw::Exit}, {QStringLiteral("explicit"), Kw::Explicit},
        {QStringLiteral("false"), Kw::False}, {QStringLiteral("for"), Kw::For},
        {QStringLiteral("function"), Kw::Function}, {QStringLiteral("get"), Kw::Get},
        {QStringLiteral("goto"), Kw::GoTo}, {QStringLiteral("if"), Kw::If},
        {QStringLiteral("imp"), Kw::Imp}, {QStringLiteral("in"), Kw::In},
        {QStringLiteral("is"), Kw::Is}, {QStringLiteral("let"), Kw::Let},
        {QStringLiteral("loop"), Kw::Loop}, {QStringLiteral("me"), Kw::Me},
        {QStringLiteral("mod"), Kw::Mod}, {QStringLiteral("new"), Kw::New},
        {QStringLiteral("next"), Kw::Next}, {QStringLiteral("not"), Kw::Not},
        {QStringLiteral("nothing"), Kw::Nothing}, {QStringLiteral("null"), Kw::Null},
        {QStringLiteral("on"), Kw::On}, {QStringLiteral("option"), Kw::Option},
        {QStringLiteral("or"), Kw::Or}, {QStringLiteral("preserve"), Kw::Preserve},
        {QStringLiteral("private"), Kw::Private}, {QStringLiteral("property"), Kw::Property},
        {QStringLiteral("public"), Kw::Public}, {QStringLiteral("redim"), Kw::ReDim},
        {QStringLiteral("resume"), Kw::Resume}, {QStringLiteral("select"), Kw::Select},
        {QStringLiteral("set"), Kw::Set}, {QStringLiteral("step"), Kw::Step},
        {QStringLiteral("stop"), Kw::Stop}, {QStringLiteral("sub"), Kw::Sub},
        {QStringLiteral("then"), Kw::Then}, {QStringLiteral("to"), Kw::To},
        {QStringLiteral("true"), Kw::True}, {QStringLiteral("until"), Kw::Until},
        {QStringLiteral("wend"), Kw::Wend}, {QStringLiteral("while"), Kw::While},
        {QStringLiteral("with"), Kw::With}, {QStringLiteral("xor"), Kw::Xor},
    };
    return table;
}

// Does not return, so the callers need no fallback after it. The position is passed in because an
// error may belong to the start of a literal and not to the character where reading stopped.
[[noreturn]] void lexError(int number, int line, int column)
{
    ScriptError e;
    e.number = number;
    e.description = errorText(number);
    e.line = line;
    e.column = column;
    throw e;
}

bool isIdentStart(QChar c)
{
    // An underscore cannot start a name: at the start of a token it means line continuation.
    return c.isLetter();
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Date literals are month/day/year whatever the user's locale: rewritten as year-month-day
// before reading.
QString literalDateText(const QString& text)
{
    // The first two groups take at most two digits, so "1999-12-31" does not match and goes on
    // unchanged, already year first.
    static const QRegularExpression mdy(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{1,4})(.*)$"));
    const QRegularExpressionMatch m = mdy.match(text);
    if (!m.hasMatch())
        return text;
    int year = m.captured(3).toInt();
    // Years of one or two digits get a century: 29 becomes 2029 and 30 becomes 1930. Longer ones
    // are kept as written.
    if (m.captured(3).size() <= 2)
        year += year < 30 ? 2000 : 1900;
    // "3/4/25 10:30" becomes "2025-03-04 10:30". Month and day are not checked here, so 13/1/2020
    // gives "2020-13-01" and is left for the date parser to judge. The free text goes in last, so
    // a percent sign in it is not taken for a placeholder.
    return QStringLiteral("%1-%2-%3%4")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(4));
}

// Picks the smallest type that holds the value: 32767 is an Integer, 32768 a Long, 2147483648 a
// Double. A minus sign is a token of its own, so the 32768 in -32768 is already a Long here.
Variant integerLiteral(double v)
{
    if (v >= -32768 && v <= 32767)
        return Variant::integer(int16_t(v));
    if (v >= -2147483648.0 && v <= 2147483647.0)
        return Variant::longInt(int32_t(v));
    return Variant::real(v);
}


// NotALiteral leaves the "&" to be read as an operator, while TooBig is an error, because digits
// of the base were found.
enum class Radix { NotALiteral, Literal, TooBig };

// "&H1F", "&O17" or "&17", perhaps with the suffix "&". The literal takes the digits of its
// base as far as they go and ends there, so "&h01or&h02" is 1 Or 2; with no digit at all the
// "&" concatenates ("x" &hi reads the variable hi). A value that fits an Integer is one,
// suffix or not; a 16-bit pattern without the suffix is read signed (&HFFFF is -1, &HFFFF&
// is 65535).
Radix radixLiteral(const QString& src, qsizetype at, qsizetype& end, Variant& value)
{
    const qsizetype n = src.size();
    qsizetype j = at + 1;
    if (j >= n)
        return Radix::NotALiteral;
    const QChar prefix = src.at(j).toUpper();
    // Octal is the default, since "&17" has no letter. In that case the index stays put, because
    // the character just looked at is the first digit.
    int base = 8;
    if (prefix == QLatin1Char('H')) {
        base = 16;
        ++j;
    } else if (prefix == QLatin1Char('O')) {
        ++j;
    } else if (!prefix.isDigit()) {
        return Radix::NotALiteral;
    }
    const auto digit = [base](QChar c) {
        const char16_t d = c.toUpper().unicode();
        // A character that is no digit maps to the base itself, so the single test below refuses
        // it together with digits too large for the base, such as 9 in octal.
        const int k = d >= u'0' && d <= u'9' ? d - u'0' : (d >= u'A' && d <= u'F' ? d - u'A' + 10 : base);
        return k < base ? k : -1;
    };
    const qsizetype first = j;
    quint64 v = 0;
    bool tooBig = false;
    // Reading goes on after an overflow so that the whole run of digits is consumed. The flag,
    // once set, stays set, even if the 64-bit value later wraps round.
    for (; j < n && digit(src.at(j)) >= 0; ++j) {
        v = v * quint64(base) + quint64(digit(src.at(j)));
        tooBig = tooBig || v > 0xFFFFFFFFull;
    }
    // "&H" before a non-digit ends here, and so does "&9", as 9 is no octal digit.
    if (j == first)
        return Radix::NotALiteral;
    const bool suffix = j < n && src.at(j) == QLatin1Char('&');
    end = j + (suffix ? 1 : 0);
    if (tooBig)
        return Radix::TooBig;
    // &H8000 has no suffix and fits 16 bits, so it becomes -32768, an Integer; &H8000& stays
    // 32768, a Long. Above 16 bits the pattern is read as signed 32-bit, so &HFFFFFFFF is -1 and
    // ends up an Integer.
    const int32_t x = !suffix && v <= 0xFFFF ? int32_t(int16_t(uint16_t(v))) : int32_t(uint32_t(v));
    value = x >= -32768 && x <= 32767 ? Variant::integer(int16_t(x)) : Variant::longInt(x);
    return Radix::Literal;
}

} // namespace

// Lists the exceptions, so a keyword added to Kw is reserved unless it is named here. Tokens of
// the excepted words still carry their keyword.
bool isReservedWord(Kw kw)
{
    switch (kw) {
    case Kw::None:
    case Kw::Default:
    case Kw::Error:
    case Kw::Explicit:
    case Kw::Get:
    case Kw::Step:
    case Kw::Property:
    case Kw::Preserve:
        return false;
    default:
        return true;
    }
}

std::vector<Token> tokenize(const QString& src)
{
    std::vector<Token> out;
    // Only a guess at the token count, to save reallocations; the list grows past it if needed.
    out.reserve(src.size() / 3 + 4);
    const qsizetype n = src.size();
    qsizetype i = 0;
    int line = 1;
    qsizetype lineStart = 0;
    bool space = false;
    // Stamps the token with the current line, its column and whether a blank came before it, then
    // resets that flag. The returned reference holds only until the next push, which may move the
    // tokens.
    auto push = [&](Tok kind, qsizetype start) -> Token& {
        Token t;
        t.kind = kind;
        t.line = line;
        t.column = int(start - lineStart + 1);
        t.spaceBefore = space;
        out.push_back(std::move(t));
        space = false;
        return out.back();
    };
    // Expects the index to be past the line end already, as the next line starts there. The token
    // is pushed before the line count goes up, so it belongs to the line it ends. Blank lines add
    // no further token, but a line end after ":" still gets one.
    auto newline = [&](qsizetype at) {
        if (out.empty() || out.back().kind != Tok::Newline || out.back().colon)
            push(Tok::Newline, at);
        ++line;
        lineStart = i;
    };
    while (i < n) {
        const QChar c = src.at(i);
        const qsizetype start = i;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            // CR LF counts as one line end; a lone CR or LF counts as one too.
            if (c == QLatin1Char('\r') && i < n && src.at(i) == QLatin1Char('\n'))
                ++i;
            newline(start);
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0) || c == QLatin1Char('\f')
            || c == QLatin1Char('\v')) {
            ++i;
            space = true;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // Stops before the line end, which the next turn reads, so the statement before the
            // comment is still closed.
            while (i < n && src.at(i) != QLatin1Char('\r') && src.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('_')) {
            // Line continuation: "_" then only blanks up to the line end.
            qsizetype j = i + 1;
            while (j < n && (src.at(j) == QLatin1Char(' ') || src.at(j) == QLatin1Char('\t')))
                ++j;
            // No Newline token is made, so the statement runs on, but the line count still moves
            // to keep later positions right. Anything else after the "_", even a comment, is an
            // error.
            if (j >= n || src.at(j) == QLatin1Char('\r') || src.at(j) == QLatin1Char('\n')) {
                if (j < n && src.at(j) == QLatin1Char('\r'))
                    ++j;
                if (j < n && src.at(j) == QLatin1Char('\n'))
                    ++j;
                i = j;
                ++line;
                lineStart = i;
                space = true;
                continue;
            }
            lexError(1032, line, int(i - lineStart + 1));
        }
        if (c == QLatin1Char(':')) {
            ++i;
            Token& t = push(Tok::Newline, start);
            t.colon = true;
            continue;
        }
        if (isIdentStart(c)) {
            // Underscores belong to names, so "x_" at a line end is a name and not a continuation;
            // a blank has to come before the "_".
            while (i < n && isIdentChar(src.at(i)))
                ++i;
            const QString word = src.mid(start, i - start);
            if (word.size() > 255)
                lexError(1030, line, int(start - lineStart + 1));
            const Kw kw = keywordTable().value(word.toLower(), Kw::None);
            // After a dot, "rem" is a member name, as in x.Rem, and must not swallow the rest of
            // the line.
            const bool member = !out.empty() && out.back().kind == Tok::Dot;
            if (kw == Kw::None && !member && word.compare(u"rem", Qt::CaseInsensitive) == 0) {
                while (i < n && src.at(i) != QLatin1Char('\r') && src.at(i) != QLatin1Char('\n'))
                    ++i;
                continue;
            }
            Token& t = push(Tok::Ident, start);
            t.kw = kw;
            t.text = word;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype close = src.indexOf(QLatin1Char(']'), i);
            const qsizetype eol = src.indexOf(QLatin1Char('\n'), i);
            // The closing bracket has to come before the next line feed.
            if (close < 0 || (eol >= 0 && eol < close))
                lexError(1007, line, int(i - lineStart + 1));
            // The keyword stays None, so [end] is an ordinary name. The text leaves out the
            // brackets.
            Token& t = push(Tok::Ident, start);
            t.text = src.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString s;
            ++i;
            for (;;) {
                if (i >= n || src.at(i) == QLatin1Char('\r') || src.at(i) == QLatin1Char('\n'))
                    lexError(1033, line, int(start - lineStart + 1));
                if (src.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one quote in the text: "a""b" gives a"b. A single
                    // quote ends the literal.
                    if (i + 1 < n && src.at(i + 1) == QLatin1Char('"')) {
                        s += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += src.at(i++);
            }
            push(Tok::Literal, start).value = Variant(std::move(s));
            continue;
        }
        if (c == QLatin1Char('#')) {
            const qsizetype close = src.indexOf(QLatin1Char('#'), i + 1);
            const qsizetype eol = src.indexOf(QLatin1Char('\n'), i);
            double d = 0;
            // The checks run in this order because the text between the signs can be cut out only
            // once a closing "#" is known to exist on the line.
            if (close < 0 || (eol >= 0 && eol < close) || !dates::parse(literalDateText(src.mid(i + 1, close - i - 1)), d))
                lexError(1002, line, int(i - lineStart + 1));
            push(Tok::Literal, start).value = Variant::date(d);
            i = close + 1;
            continue;
        }
        // A dot starts a number only when a digit follows, so ".5" is a literal while the dot in
        // "a.b" is left for the operators below.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && src.at(i + 1).isDigit())) {
            bool real = false;
            while (i < n && src.at(i).isDigit())
                ++i;
            if (i < n && src.at(i) == QLatin1Char('.')) {
                real = true;
                ++i;
                while (i < n && src.at(i).isDigit())
                    ++i;
            }
            if (i < n && (src.at(i) == QLatin1Char('e') || src.at(i) == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (src.at(j) == QLatin1Char('+') || src.at(j) == QLatin1Char('-')))
                    ++j;
                // The exponent is taken only if a digit follows it. Otherwise the index stays on
                // the "e", and the test below reports it: "1e" fails just like "12abc".
                if (j < n && src.at(j).isDigit()) {
                    real = true;
                    i = j;
                    while (i < n && src.at(i).isDigit())
                        ++i;
                }
            }
            if (i < n && isIdentChar(src.at(i)))
                lexError(1025, line, int(i - lineStart + 1));
            const double v = src.mid(start, i - start).toDouble();
            // A dot or an exponent makes a Double even of a whole value, so 1.0 and 1e3 are not
            // narrowed to an Integer.
            push(Tok::Literal, start).value = real ? Variant::real(v) : integerLiteral(v);
            continue;
        }
        // Tried before the operators; if no literal is found, the index has not moved and the "&"
        // falls through to become Amp.
        if (c == QLatin1Char('&')) {
            qsizetype end = i;
            Variant value;
            const Radix r = radixLiteral(src, i, end, value);
            if (r == Radix::TooBig)
                lexError(1031, line, int(start - lineStart + 1));
            if (r == Radix::Literal) {
                i = end;
                push(Tok::Literal, start).value = value;
                continue;
            }
        }
        Tok op = Tok::End;
        qsizetype len = 1;
        // At the end of the text this is a null character, which matches no second half of an
        // operator.
        const QChar d = i + 1 < n ? src.at(i + 1) : QChar();
        switch (c.unicode()) {
        case '(': op = Tok::LParen; break;
        case ')': op = Tok::RParen; break;
        case ',': op = Tok::Comma; break;
        case '.': op = Tok::Dot; break;
        case '+': op = Tok::Plus; break;
        case '-': op = Tok::Minus; break;
        case '*': op = Tok::Star; break;
        case '/': op = Tok::Slash; break;
        case '\\': op = Tok::Backslash; break;
        case '^': op = Tok::Caret; break;
        case '&': op = Tok::Amp; break;
        case '=':
            // "=>" and "=<" are other spellings of ">=" and "<=".
            op = d == QLatin1Char('>') ? Tok::Ge : (d == QLatin1Char('<') ? Tok::Le : Tok::Eq);
            // The length has to follow the operator chosen, or the second character would be read
            // again as a token of its own.
            len = op == Tok::Eq ? 1 : 2;
            break;
        case '<':
            if (d == QLatin1Char('>')) {
                op = Tok::Ne;
                len = 2;
            } else if (d == QLatin1Char('=')) {
                op = Tok::Le;
                len = 2;
            } else {
                op = Tok::Lt;
            }
            break;
        case '>':
            if (d == QLatin1Char('=')) {
                op = Tok::Ge;
                len = 2;
            } else if (d == QLatin1Char('<')) {
                // "><" is accepted as another spelling of "<>".
                op = Tok::Ne;
                len = 2;
            } else {
                op = Tok::Gt;
            }
            break;
        default:
            lexError(1032, line, int(i - lineStart + 1));
        }
        i += len;
        push(op, start);
    }
    // Pushed directly and not through newline, so a last statement without a line end is closed as
    // well. Text that does end in a line end gets a second Newline before End.
    push(Tok::Newline, n);
    push(Tok::End, n);
    return out;
}

} // namespace korva::vbscript
