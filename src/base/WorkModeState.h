// What the main window's work mode keeps while a database is open.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

extern bool gMainRebuilding;   // true while the work mode is being prepared
extern int16_t gTextLockStyle; // the database's "text_lock_style"
extern bool gMayEditFolders;   // the user's group may change folders ("block_root" 0)
extern bool gServerBlocked;    // the sharing server refused this client
extern QWidget* gSelControl;   // the control whose element is selected: the record canvas

// Puts every value back to its state before start-up.
void resetWorkModeState();

} // namespace korva
