// The program is writing to controls itself: element and dialog event handlers return at once.
#pragma once

namespace korva {

// Whoever sets it restores the previous value on every way out (QScopedValueRollback).
extern bool gIgnoreControlEvents;

} // namespace korva
