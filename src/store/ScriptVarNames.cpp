#include "store/ScriptVarNames.h"

namespace korva {

QString gGlobalVarNames;
QString gStaticVarNames;

} // namespace korva
