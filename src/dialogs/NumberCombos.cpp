/*
 * Fills combo boxes with number ranges, each number followed by a suffix, and finds entries again
 * by their numeric value.
 */
#include "dialogs/NumberCombos.h"

#include "common/SafeVal.h"
#include "platform/ui/ComboBox.h"

namespace korva {

void glFillNumberCombo(ui::ComboBox& combo, int32_t from, int32_t to, int32_t step, const QString& suffix)
{
    combo.Clear();
    if ((step >= 0 && from > to) || (step < 0 && from < to))
        return;
    if (step == 0) {
        // A step that never leaves the first number lists it once rather than forever.
        combo.AddItem(QString::number(from) + suffix);
        return;
    }
    // The counter is 64 bits wide because the step past the end could overflow 32 bits when the
    // limit is near their range. From 0 to 10 by 4 lists 0, 4 and 8.
    for (int64_t n = from; step > 0 ? n <= to : n >= to; n += step)
        combo.AddItem(QString::number(n) + suffix);
}

int32_t numberAtStart(const QString& entry)
{
    // A minus counts only as the first character. A lone minus, or more digits than an int holds,
    // converts to 0.
    int length = 0;
    if (length < entry.size() && entry.at(length) == QLatin1Char('-'))
        ++length;
    while (length < entry.size() && entry.at(length).isDigit())
        ++length;
    return entry.left(length).toInt();
}

void glSelectNumberInCombo(ui::ComboBox& combo, int32_t number)
{
    // Compares the value of the entry, fraction included, and the first match wins.
    for (int i = 0; i < combo.ListCount(); ++i)
        if (mathSafeVal(combo.List(i), true) == number) {
            combo.setListIndex(i);
            return;
        }
}

} // namespace korva
