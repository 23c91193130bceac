#include "shell/ScriptInputRecord.h"

namespace korva {

RecordData gScriptInputRecord;

} // namespace korva
