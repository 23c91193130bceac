// Formula fields of records: computing them with a guard against circular references, the
// program-wide formula-error state, the value cache of one view fill, and field dependencies.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

struct FormulaContext;
struct RecordData;
struct VarStore;

struct FormulaCalcEntry {
    int32_t RecordId = 0;
    int32_t FieldId = 0;
};

struct CalcCacheEntry {
    int32_t RecordId = 0;
    int32_t FieldId = 0;
    double Value = 0;
    int16_t IsDate = 0;
};

// A computation nests at most this many formula fields.
inline constexpr int formulaCalcStackSize = 513;

extern std::array<FormulaCalcEntry, formulaCalcStackSize> gFormulaCalcStack;
extern int16_t gFormulaCalcDepth;
extern int16_t gFormulaErrorPending; // -1 while an error is pending
extern int32_t gFormulaErrorRecId;   // the record of a circular reference, -1 for other errors
extern int16_t gFormulaAskCancelled; // -1 once an ask-value box was cancelled in this computation
extern int16_t gFormulaLastIsDate;   // IsDate of the formula field computed last
extern std::vector<CalcCacheEntry> gFormulaCache;
extern int32_t gFormulaCacheCount;
extern int32_t gFormulaCacheDepth;
extern int16_t gFormulaDepTracking; // non-zero while a form on screen notes dependencies

// The value of the formula field for the record: number text, "yyyy-mm-dd" for a date, or
// language text 1160 item 3 when it failed or an error is pending.
QString mathCalcFieldWithVars(const RecordData& record, int32_t fieldId, const CompiledFormula& formula,
    const VarStore& vars);
QString mathCalcField(const RecordData& record, int32_t fieldId, const CompiledFormula& formula);

// A computed value as a formula field shows it: "yyyy-mm-dd" for a date, else number text with
// the user's decimal separator.
QString formulaResultText(double value, int16_t isDate);

// Shows the error bar (and a non-empty message in a warning box), makes the error pending for
// the record; gives language text 1160 item 3.
QString mathShowCalcError(const QString& message, const RecordData& record);
void mathClearCalcError();

// Bracket filling a view: within the outermost pair each formula field is computed once.
void mathCacheBegin();
void mathCacheEnd();
// The cached result of the pair, first entry first; false when none.
bool lookUpCalcCache(int32_t recordId, int32_t fieldId, CalcCacheEntry& entry);

// Notes that the context's formula field uses the field of its record.
void mathNoteDependency(const FormulaContext& context, int32_t fieldId);

// Empties the stack and the cache (the catalogue's load does so).
void resetCalcState();

} // namespace korva
