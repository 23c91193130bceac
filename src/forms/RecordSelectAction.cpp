#include "forms/RecordSelectAction.h"

namespace korva {

// Stand-in: the forms' on-select actions do not run yet.
void elsRunOnSelect(QWidget*, RecordData&) {}

} // namespace korva
