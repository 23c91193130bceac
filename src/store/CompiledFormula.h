// A formula compiled into codes: values, operators, brackets, commas and catalogue functions.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// Slots 1..257 are in use; slot 0 holds nothing, so a code's slot is its position plus one.
inline constexpr int formulaSlots = 258;
inline constexpr int formulaMaxCodes = 257;
inline constexpr int formulaMaxValues = 257;

// Codes 0 and above read value slot code + 1.
inline constexpr int16_t codePlus = -32767;
inline constexpr int16_t codeMinus = -32766;
inline constexpr int16_t codeTimes = -32765;
inline constexpr int16_t codeDivide = -32764;
inline constexpr int16_t codeOpen = -32763;
inline constexpr int16_t codeClose = -32762;
inline constexpr int16_t codeComma = -32761;
inline constexpr int16_t codeRemainder = -32760;
inline constexpr int16_t funcCodeFirst = -32701;
inline constexpr int16_t funcCodeLast = -32500;
inline constexpr int funcSlotCount = funcCodeLast - funcCodeFirst + 1;

struct CompiledFormula {
    int16_t CodeCount = 0;
    std::array<int16_t, formulaSlots> Codes{};
    int16_t ValueCount = 0;
    std::array<double, formulaSlots> Values{};
};

// ErrCode -1: no error.
struct FormulaCheckResult {
    QString ErrText;
    int16_t ErrCode = -1;
};

inline bool mathIsValueCode(int code) { return code >= 0 && code <= 1000; }
inline bool mathIsFuncCode(int code) { return code >= funcCodeFirst && code <= funcCodeLast; }
inline bool mathIsOperatorCode(int code)
{
    return code == codePlus || code == codeMinus || code == codeTimes || code == codeDivide || code == codeRemainder;
}

} // namespace korva
