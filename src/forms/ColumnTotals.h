// The totals of a record grid column over the selected rows.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

class SlideForm;

// The totals text of the field over the records: count, sum, average, minimum and maximum of
// the field's raw texts read as numbers (a text that is no number counts as 0), in aligned lines
// ending in CR LF under the column's name.
QString columnTotalsText(const QString& columnName, int32_t fieldId, const std::vector<int32_t>& recordIds);
// Shows the totals of the field over the main window's selected readable rows in the totals
// window, without blocking.
void showColumnTotals(int32_t fieldId);
// The totals window, made when first asked for; nullptr without a main window.
SlideForm* columnTotalsWindow();
// Hides the totals window when there is one: its totals are of the database that closed.
void hideColumnTotals();

} // namespace korva
