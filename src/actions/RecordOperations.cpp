#include "actions/RecordOperations.h"

namespace korva {

// Stand-in: the record operations of the Record menu are not built yet; choosing one changes
// nothing.
void pvDeleteSelectedRecords(bool) { }
void pvCloneSelectedRecords() { }
void pvRestoreRecords() { }

} // namespace korva
