// The one sort of the program: an order array of row numbers built by binary insertion over
// text keys compared by UTF-16 code unit. Equal rows come out in the order the insertion probes
// give, not in input order; every caller relies on that exact order.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

// keys[column][row], column 0 the most significant; descending[column] reverses that column's
// decisions. order gets rowCount + 1 entries; the first rowCount hold the rows in sorted order.
void txSortIndex(const std::vector<QStringList>& keys, int32_t rowCount, std::vector<int32_t>& order,
    int32_t keyCount, const std::vector<bool>& descending);

// Sorts the texts in place with one key column (any number of texts).
void txSortStrings(QStringList& texts, bool descending);

} // namespace korva
