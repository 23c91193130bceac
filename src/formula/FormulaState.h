// The formulas' state for the whole run, held by one object. Each group of members belongs to the
// module whose header is named above it.
#pragma once

#include "formula/FormulaFields.h"
#include "formula/MathCatalogue.h"

namespace korva {

struct FormulaState {
    // formula/FormulaFields.h
    std::array<FormulaCalcEntry, formulaCalcStackSize> formulaCalcStack{};
    int16_t formulaCalcDepth = 0;
    int16_t formulaErrorPending = 0; // -1 while an error is pending
    int32_t formulaErrorRecId = -1; // the record of a circular reference, -1 for other errors
    int16_t formulaAskCancelled = 0; // -1 once an ask-value box was cancelled in this computation
    int16_t formulaLastIsDate = 0; // IsDate of the formula field computed last
    std::vector<CalcCacheEntry> formulaCache = std::vector<CalcCacheEntry>(4);
    int32_t formulaCacheCount = 0;
    int32_t formulaCacheDepth = 0;
    int16_t formulaDepTracking = 0; // non-zero while a form on screen notes dependencies

    // formula/MathCatalogue.h
    // Entry index = code - funcCodeFirst.
    std::array<MathFuncDef, funcSlotCount> mathFuncs{};
    int16_t mathFuncCount = 0;
};

extern FormulaState gFormulaState;

} // namespace korva
