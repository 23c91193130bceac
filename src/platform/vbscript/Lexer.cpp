#include "platform/vbscript/Lexer.h"

#include "platform/vbscript/DateTime.h"
#include "platform/vbscript/ErrorText.h"

#include <QHash>

#include <cmath>

namespace korva::vbscript {

namespace {

const QHash<QString, Kw>& keywordTable()
{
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
    return c.isLetter();
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

Variant integerLiteral(double v)
{
    if (v >= -32768 && v <= 32767)
        return Variant::integer(int16_t(v));
    if (v >= -2147483648.0 && v <= 2147483647.0)
        return Variant::longInt(int32_t(v));
    return Variant::real(v);
}

} // namespace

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
    out.reserve(src.size() / 3 + 4);
    const qsizetype n = src.size();
    qsizetype i = 0;
    int line = 1;
    qsizetype lineStart = 0;
    bool space = false;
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
            while (i < n && src.at(i) != QLatin1Char('\r') && src.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('_') && (space || i == lineStart)) {
            // Line continuation: "_" then only blanks up to the line end.
            qsizetype j = i + 1;
            while (j < n && (src.at(j) == QLatin1Char(' ') || src.at(j) == QLatin1Char('\t')))
                ++j;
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
            while (i < n && isIdentChar(src.at(i)))
                ++i;
            const QString word = src.mid(start, i - start);
            if (word.size() > 255)
                lexError(1030, line, int(start - lineStart + 1));
            const Kw kw = keywordTable().value(word.toLower(), Kw::None);
            if (kw == Kw::None && word.compare(u"rem", Qt::CaseInsensitive) == 0) {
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
            if (close < 0 || (eol >= 0 && eol < close))
                lexError(1007, line, int(i - lineStart + 1));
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
            if (close < 0 || (eol >= 0 && eol < close) || !dates::parse(src.mid(i + 1, close - i - 1), d))
                lexError(1002, line, int(i - lineStart + 1));
            push(Tok::Literal, start).value = Variant::date(d);
            i = close + 1;
            continue;
        }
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
            push(Tok::Literal, start).value = real ? Variant::real(v) : integerLiteral(v);
            continue;
        }
        if (c == QLatin1Char('&') && i + 1 < n
            && (src.at(i + 1).toUpper() == QLatin1Char('H') || src.at(i + 1).toUpper() == QLatin1Char('O')
                || src.at(i + 1).isDigit())) {
            const bool hex = src.at(i + 1).toUpper() == QLatin1Char('H');
            qsizetype j = i + (src.at(i + 1).isDigit() ? 1 : 2);
            const qsizetype digitsStart = j;
            quint64 v = 0;
            const int base = hex ? 16 : 8;
            while (j < n) {
                const QChar d = src.at(j).toUpper();
                int k = -1;
                if (d.isDigit())
                    k = d.unicode() - '0';
                else if (hex && d.unicode() >= 'A' && d.unicode() <= 'F')
                    k = d.unicode() - 'A' + 10;
                if (k < 0 || k >= base)
                    break;
                v = v * base + k;
                if (v > 0xFFFFFFFFull)
                    lexError(1031, line, int(start - lineStart + 1));
                ++j;
            }
            if (j == digitsStart)
                lexError(1031, line, int(start - lineStart + 1));
            bool forceLong = false;
            if (j < n && src.at(j) == QLatin1Char('&')) {
                forceLong = true;
                ++j;
            }
            i = j;
            Variant value;
            if (!forceLong && v <= 0xFFFF)
                value = Variant::integer(int16_t(uint16_t(v)));
            else
                value = Variant::longInt(int32_t(uint32_t(v)));
            push(Tok::Literal, start).value = value;
            continue;
        }
        Tok op = Tok::End;
        qsizetype len = 1;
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
        case '=': op = Tok::Eq; break;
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
    push(Tok::Newline, n);
    push(Tok::End, n);
    return out;
}

} // namespace korva::vbscript
