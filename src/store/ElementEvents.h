// The events of a record's fields: after a change (uniqueness rule and "onchange" action) and
// the numbered element events (clicks and the like).
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Runs after the field's value was stored and spread: checks the field's uniqueness rule
// ("sys_unique", noting the result in gUniqueFlags), runs its "onchange" action with the
// variable "old_value" (the value the window showed before), and redraws the form-page tabs.
// nested is passed on to the action runner.
void qeFieldChanged(QWidget* window, RecordData& record, int32_t fieldId, bool nested);

// Runs event n (1..4) of the element on the form the window shows. True when the event is
// switched on ("onevent_use" n of 1 or -1), whether or not it has an action.
bool qeRunElementEvent(QWidget* window, RecordData& record, int32_t elementId, int32_t eventNumber, bool nested);

} // namespace korva
