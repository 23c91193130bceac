// The one way a field of a record becomes text: the display text a user sees (formatted), or
// in raw mode the value for calculation (dates as day numbers, times as hours, else a number).
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

// The (record id, field id) pairs whose text is being made, two entries a pair.
// Set by a table view before it shows a password cell: the next password shown is masked.
// The find window's notes: a parameter string keyed by record id.

// Field ids 0 and above are fields of the record's form; negative ids are the special and
// pseudo fields (-2 title, -5 folder name, -7 record id, -256 position in the current folder ...).
// noFormat leaves out the element's display format. A non-empty pictureText makes image fields
// an embedded-image line and is the table style of multi-relational grids.
QString qeFieldText(const RecordData& record, int32_t fieldId, bool raw, bool noFormat, const QString& pictureText);

} // namespace korva
