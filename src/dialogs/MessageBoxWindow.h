// The toolkit's message box with the button sets, icons and answers the program's callers use.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Shows the message modally over the active window and answers the pressed button's code
// (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No). Closing the box answers its
// Cancel (or its only button).
int32_t showSystemMessageBox(const QString& prompt, int32_t buttons, const QString& title);

} // namespace korva
