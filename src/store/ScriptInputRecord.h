// The script input record: the record a script's input form fills, held in memory only.
#pragma once

#include "store/RecordData.h"

namespace korva {

// Id -88 once filled; never stored in the database.
extern RecordData gScriptInputRecord;

} // namespace korva
