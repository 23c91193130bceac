// The colours a table style's colour rules give a cell. The rules of an id (a column's field
// id, or 1 for the calendar and report elements) are keys of a parameter string: "cr_" id "_n"
// the number of rules, and for rule i from 0 "cr_" id "_rule" i its rule set in text form,
// "cr_" id "_cola" i and "_colb" i its two colours. The first rule a record meets wins.
#pragma once

#include "common/CompiledRules.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;
struct VarStore;

// The cache keeps this many rules of an id and this many ids of one parameter string.
inline constexpr int16_t maxColorRules = 17;
inline constexpr int16_t maxColorRuleIds = 257;

// The compiled rules of one id.
struct RuleColorCache {
    int32_t Id = 0;
    int16_t RuleCount = 0;
    std::array<CompiledRuleSet, maxColorRules> Rules;
    std::array<int32_t, maxColorRules> ColorA{};
    std::array<int32_t, maxColorRules> ColorB{};
};

// Reads and compiles the rules of the id, against the context record with the variables, into
// the entry; an id without rules leaves the entry as it was.
void tsParseColorRules(RuleColorCache& entry, const RecordData& context, const VarStore& vars, const QString& styleText,
    int32_t id);

// The two colours of the first colour rule of the column that the record meets, -1 when none;
// ruleCount the number of colour rules of the column (left as the caller set it when the
// column is already known to have none). The compiled rules of the last parameter string are
// kept.
void tsGetRuleColors(const RecordData& record, const QString& styleText, int32_t columnFieldId, int32_t& colorA,
    int32_t& colorB, int32_t& ruleCount);

// Colours the cell (row number, column number) of a record grid by the rules of its field in the
// style the grid holds: the first rule the record meets gives its background and text colours;
// when none does, a column with rules shows its own colours again, one without keeps the cell's.
void tsPaintRuleColors(grid::Grid& grid, int row, int column, const RecordData& record, int32_t fieldId);

// Forgets the compiled rules (program reset).
void resetRuleColorCache();

} // namespace korva
