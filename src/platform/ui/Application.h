// Running pending events, the loaded windows and the beep.
#pragma once

#include <QList>

namespace korva::ui {

class Form;

// Runs every pending event (input, timers, paints, deferred deletes) and returns the number of
// visible windows. Handlers may run inside it: callers must expect their state to change.
int DoEvents();

// The loaded windows (the Forms collection), in creation order.
QList<Form*> Forms();

void Beep();

} // namespace korva::ui
