// Lists of numbers in combo boxes: filling one with a range of numbers and choosing an entry by
// its number.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class ComboBox;
}

// Clears the combo and adds each number from `from` to `to` in steps of `step`, followed by the
// suffix. A range the step does not run through ("5 to 1 by 1") lists nothing; a step of 0
// lists `from` once.
void glFillNumberCombo(ui::ComboBox& combo, int32_t from, int32_t to, int32_t step, const QString& suffix);

// Selects the first entry that reads as the number ("8%" for 8, never "8.5%"); with none the
// selection stays.
void glSelectNumberInCombo(ui::ComboBox& combo, int32_t number);

// The leading number of an entry ("35%" gives 35); 0 when it has none.
int32_t numberAtStart(const QString& entry);

} // namespace korva
