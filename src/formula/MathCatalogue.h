// The catalogue of formula functions: names, argument counts and kinds, menu texts.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// Kinds of function arguments; every other kind is a number or an expression.
enum MathArgKind : uint8_t {
    ArgMonth = 3,    // 1..12
    ArgForm = 5,     // a form id
    ArgField = 6,    // an element id of the form the function works on
    ArgFolder = 7,   // a folder id
    ArgRecord = 8,   // a record id
    ArgChoice = 9,   // the 0-based position of a name in Choices
    ArgQuery = 10,   // a saved-query id
    ArgVariable = 11 // a 13-character variable key
};

struct MathFuncDef {
    QString Name;          // compared without regard to case
    int16_t MinArgs = 0;
    int16_t MaxArgs = 0;
    QString Caption;       // the editor's menu entry
    QString Description;   // the editor's help text
    int16_t MenuGroup = 0; // 3, 1, 2: the editor's function menus; 4, 5, 6: its special menus
    std::array<uint8_t, 11> ArgKinds{}; // slots 0..5: arguments 1..6
    QString Choices;       // ";"-separated
    int16_t NeedsRecord = 0; // -1: only in formulas that have a form
};

inline constexpr int16_t mathFieldFuncCode = -32686;    // "f": a field of the record
inline constexpr int16_t mathVariableFuncCode = -32662; // "V": a variable by key
inline constexpr int16_t mathLinkAggFuncCode = -32676;   // "linkagg": a total over linked records
inline constexpr int16_t mathLinkCountFuncCode = -32675; // "linkcount": how many records are linked

// The entry of a function code (an empty entry for codes outside the catalogue's range).
const MathFuncDef& formulaFunctionDef(int code);

// Reads the catalogue of the language (data/math_<gLangCode>.dat) or else data/math.dat of the
// program folder, then empties the formula stack and value cache. False, with a log line, when
// no catalogue could be read or it lacks "f" or "V".
bool mathLoadFunctionTable();

// Reads one catalogue file into gMathFuncs. False when it cannot be read or has no "***" line.
bool readFormulaFunctionFile(const QString& path);

} // namespace korva
