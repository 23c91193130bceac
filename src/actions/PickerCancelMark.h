// The cancel mark of the shared selection window: the list picker, the record-type and field
// lists and the list-text editor leave "1" there after a cancel, "2" when a list had nothing to
// offer, and "0" or "" after a choice.
#pragma once

#include <QString>

namespace korva {

QString listPickerCancelMark();
void setListPickerCancelMark(const QString& mark);
// True when the mark says the last list was cancelled ("1").
bool listPickerCancelled();

} // namespace korva
