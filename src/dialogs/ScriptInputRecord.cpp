#include "dialogs/ScriptInputRecord.h"

namespace korva {

RecordData gScriptInputRecord;

} // namespace korva
