// Telling the user that an import's writes could not be stored (the import step then leaves the
// open database as it was).
#pragma once

#include "store/WriteFailure.h"

namespace korva {

inline void ieReportFailedWrite() { neTellFailedWrite(); }

} // namespace korva
