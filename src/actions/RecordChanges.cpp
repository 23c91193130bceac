#include "actions/RecordChanges.h"

namespace korva {

// Stand-in: the record changes of the Record menu are not built yet; choosing one changes nothing.
void pvEqualizeField() { }
void pvSetRecordsAccess() { }
void pvChangeRecordsForm() { }

} // namespace korva
