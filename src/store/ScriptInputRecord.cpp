#include "store/ScriptInputRecord.h"

namespace korva {

RecordData gScriptInputRecord;

} // namespace korva
