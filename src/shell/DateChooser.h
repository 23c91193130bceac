// Choosing a date in a calendar.
#pragma once

#include <QString>

namespace korva {

// The chosen date as "yyyy-mm-dd"; opens on the text's date (today when the text is no such
// date). A cancelled chooser answers the text as given and sets gChooserCancelled.
QString suPickDateText(const QString& dateText);

} // namespace korva
