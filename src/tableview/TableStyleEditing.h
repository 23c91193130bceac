// What the table-style editor computes on a style without its window: the row height a column
// font needs, and copying one column's colour rules to others.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// The text measured to see whether a column font fits the rows: high and deep letters, a grave
// accent and digits.
QString fontSampleText();

// The entry of the row-height list (of `entries` entries, entry i giving rows of (i / 2 + 1) x 20
// pixels) whose rows hold text of that height (twips).
int rowHeightIndexFor(double textHeightTwips, int twipsPerPixel, int entries);

// Gives every target column the source column's colour rules ("cr_<id>_n" and each rule's
// "_rule", "_cola" and "_colb" keys); rules the target had beyond them are dropped with its count.
void copyColumnRules(QString& style, int32_t sourceId, const std::vector<int32_t>& targetIds);

// Whether a grid column of that key is one of the leading columns every record grid has (the
// record id, the row's loading state, its dependencies) rather than a column of the style.
bool isRecordGridFixedKey(const QString& key);

} // namespace korva
