// The text of the records linked through one relation, in their sorted order: the linked
// records' field texts joined by ", ", followed by a table block when the style has columns.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// styleText is a table-style parameter string ("ts_sort", "ts_col_n", "ts_col_id<k>",
// "ts_col_width<id>", "ts_recint" ...); listOnly leaves the table block out. fieldId -1 shows
// the linked form's main field. A null text when no record is linked.
QString neRelationListText(const RecordData& record, int32_t linkedFormId, const QString& styleText, bool listOnly,
    int32_t fieldId, int32_t linkId, bool raw);

} // namespace korva
