// Choosing a date in a calendar.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// A date given back by the calendar, in this order.
struct PickedDate {
    int16_t Year = 0;
    int16_t Day = 0;
    int16_t Month = 0;
};

// The date chosen in the calendar opened on the day, month and year (texts read as numbers);
// gChooserCancelled tells whether the user cancelled, and the caller tests it first.
PickedDate suPickDate(const QString& day, const QString& month, const QString& year);

// The chosen date as "yyyy-mm-dd"; opens on the text's date (today when the text is no such
// date). A cancelled chooser answers the text as given and sets gChooserCancelled.
QString suPickDateText(const QString& dateText);

} // namespace korva
