// Table styles of the database: finding one by its id, and the count of columns one lists.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The index among the first count styles of the one whose "ts_id" is the id; -1 when absent.
// An empty entry ends the search after it was compared.
int32_t tsFindStyleById(const QString* styles, int32_t count, int32_t styleId);

// "ts_col_n", but never more than the "ts_col_id" keys below it that the style holds: a damaged
// count, or one stray key far out, must not make walks of billions over positions with no field.
int32_t listedColumnCount(const QString& style);

} // namespace korva
