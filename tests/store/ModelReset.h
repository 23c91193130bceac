// Putting the in-memory model of a database back to program start between tests.
#pragma once

namespace korva::testing {

// Puts the head, forms, users, rule sets, report model, timers and view switches back to
// program start.
void resetModel();

} // namespace korva::testing
