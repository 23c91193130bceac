#include "records/RecordsState.h"

namespace korva {

RecordsState gRecordsState;

} // namespace korva
