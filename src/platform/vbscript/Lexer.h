// Turns script text into tokens: names (with their keyword), literals, operators, line ends.
#pragma once

#include "platform/vbscript/Variant.h"

#include <QString>

#include <vector>

namespace korva::vbscript {

enum class Tok : uint8_t {
    End,
    Newline, // a line end or ':'
    Ident,
    Literal, // number, string or date literal; the value is in Token::value
    LParen,
    RParen,
    Comma,
    Dot,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
};

enum class Kw : uint8_t {
    None,
    And, ByRef, ByVal, Call, Case, Class, Const, Default, Dim, Do, Each, Else, ElseIf, Empty,
    End, Eqv, Erase, Error, Exit, Explicit, False, For, Function, Get, GoTo, If, Imp, In, Is,
    Let, Loop, Me, Mod, New, Next, Not, Nothing, Null, On, Option, Or, Preserve, Private,
    Property, Public, ReDim, Resume, Select, Set, Step, Stop, Sub, Then, To, True, Until, Wend,
    While, With, Xor,
};

struct Token {
    Tok kind = Tok::End;
    Kw kw = Kw::None;
    bool spaceBefore = false;
    bool colon = false; // a Newline token written as ':'
    int line = 1;
    int column = 1;
    QString text; // a name as written
    Variant value;
};

// Raises a ScriptError (1032 Invalid character, 1033 Unterminated string constant,
// 1031 Invalid number) with the line filled in.
std::vector<Token> tokenize(const QString& source);

// Keywords that cannot name a variable or procedure.
bool isReservedWord(Kw kw);

} // namespace korva::vbscript
