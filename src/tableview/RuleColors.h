// The colours a table style's colour rules give a cell.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// The two colours of the first colour rule of the column that the record meets, -1 when none;
// ruleCount the number of colour rules of the column.
void tsGetRuleColors(const RecordData& record, const QString& styleText, int32_t columnFieldId, int32_t& colorA,
    int32_t& colorB, int32_t& ruleCount);

} // namespace korva
