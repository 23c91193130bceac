// Opening a dialog window in one of its modes. One window class serves several dialogs: the
// window's hidden text box "actText" takes the mode in its Tag, and a fresh text written into it
// fires its change handler, which sets the window up for that mode.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Form;
} // namespace ui

// A text that differs from the one the box held before: the seconds since midnight, a random
// number in [0, 1) and the second of the minute, written one after the other.
QString activationStamp();

// Sets the window up for the mode and shows it modally with no owner. A window that is already
// shown keeps its content (another caller is using it): the beep and the message "12 Options
// form already showed." say so, and the answer is false. True once the modal window closed.
bool suActivateForm(ui::Form& window, int16_t mode);

// The same with a mode word ("list") or any other tag text the window reads.
bool activateFormWithTag(ui::Form& window, const QString& tag);

} // namespace korva
