// Until the main window has its record-count label there is nothing to rewrite.
#include "folderview/RecordCount.h"

namespace korva {

void frUpdateRecordCount() {}

} // namespace korva
