// The item texts a combo element offers for a record.
#pragma once

#include <QStringList>

#include <cstdint>

namespace korva {

struct RecordData;

// The items of the combo element at elementIndex of the form at formIndex for the record, in
// the element's order; count is their number.
void frGetComboItems(
    int16_t formIndex, int16_t elementIndex, const RecordData& record, QStringList& items, int32_t& count);

} // namespace korva
