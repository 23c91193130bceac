// Running pending events, the loaded windows and the beep.
#pragma once

#include <QList>

namespace korva::ui {

class Form;

// Runs every pending event (input, timers, paints, deferred deletes) and returns the number of
// visible windows. Handlers may run inside it: callers must expect their state to change.
int DoEvents();

// Lets events (input, timers, sockets, paints) run for the milliseconds given, then returns.
void RunEventsFor(int milliseconds);

// The loaded windows (the Forms collection), in creation order.
QList<Form*> Forms();

void Beep();

} // namespace korva::ui
