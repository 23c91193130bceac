#include "store/RecordData.h"

namespace korva {

RecordData gCurRecord;

} // namespace korva
