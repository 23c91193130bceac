#include "exchange/ScriptWalk.h"

namespace korva {

void ieScriptWalk(const QString&) {}

} // namespace korva
