// Unloading the program's windows at its end.
#pragma once

namespace korva {

// Unloads every loaded window of the program but the main window, one by one; a window that
// refuses or fails does not stop the others.
void suUnloadAllForms();

} // namespace korva
