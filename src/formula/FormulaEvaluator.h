// Evaluating a compiled formula for one record: innermost bracket groups first, each reduced to
// one value, until one value is left; and the check-only run that finds misplaced codes.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;
struct VarStore;

inline constexpr int formulaMaxArgs = 9;
// Brackets and calls nest at most this deep, the brackets around every formula included.
inline constexpr int formulaMaxPasses = 50;

struct FormulaContext {
    const RecordData* Record = nullptr; // the record computed for; nullptr reads as an empty record
    int16_t FormIndex = -1;             // the record's form in gForms
    int32_t FieldId = -1;               // the formula field being computed
    int16_t CheckOnly = 0;              // -1: only check, compute nothing
    QString ErrText;
    int16_t ErrCode = 0;                // compute: 0 fine, 1 failed; check-only: -1 fine, 0 error
    int16_t IsDate = 0;                 // -1 when the call made last gave a date
    const VarStore* Vars = nullptr;     // nullptr: no variables

    const RecordData& record() const;
};

// Evaluates a copy; the formula given stays as it is.
double mathEvalCopy(FormulaContext& context, const CompiledFormula& formula);

// Evaluates the formula in place: its code list is used up.
double ccCalculate2(FormulaContext& context, CompiledFormula& formula);

// Sum, product and quotient limited to -1e100 .. 1e100.
double mathClampRange(double value);
double mathAdd(double a, double b);
double mathMul(double a, double b);
double mathDiv(double a, double b);

} // namespace korva
