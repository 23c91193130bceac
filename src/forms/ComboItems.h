// The item texts a combo element offers for a record: a fixed list, one of several fixed lists
// chosen by another field's value, or the texts of a field of a set of records.
#pragma once

#include <QStringList>

#include <cstdint>

namespace korva {

struct RecordData;

// The most items a list text holds: after this many separators minus one, the rest of the text
// is the last item.
inline constexpr int32_t comboListMaxItems = 8992;

// Splits a list text (items separated by CR LF) into items; an empty text gives none, a text
// ending in CR LF ends in an empty item. Sort mode 0 orders them ascending, 1 descending (by
// character codes, so "Z" before "a"); any other mode keeps the order of the text.
void frSplitList(const QString& text, int32_t sortMode, QStringList& items, int32_t& count);

// The items of the combo element at elementIndex of the form at formIndex for the record, in
// the element's order; count is their number. A bad index gives none.
void frGetComboItems(
    int16_t formIndex, int16_t elementIndex, const RecordData& record, QStringList& items, int32_t& count);

} // namespace korva
