// Dates and times as stored texts: "yyyy-mm-dd", "hh:mm:ss" and stamps joining them with a blank.
// Padding only adds zeros; a part longer than its width is kept whole.
#pragma once

#include <QString>

namespace korva {

// The text with "0" added in front up to the width.
QString ieZeroPad(const QString& text, int width);

QString ieMakeDateText(const QString& year, const QString& month, const QString& day);
QString ieMakeTimeText(const QString& hour, const QString& minute, const QString& second);

// The canonical date of a typed or delivered text. True for a text of the stored shape
// (taken as it stands) and for a text that reads as a date; a plain number is taken as a day
// number and fills the canonical date, but answers false.
[[nodiscard]] bool ieNormalizeDate(const QString& text, QString& canonical);

// The canonical time of a text: the stored shape as it stands, a text with ":" (or a number
// outside -24 to 48.01) read as a time, any other text read as a number of hours.
[[nodiscard]] bool ieNormalizeTime(const QString& text, QString& canonical);

} // namespace korva
