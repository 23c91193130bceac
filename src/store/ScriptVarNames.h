// The names of the database's global and static script variables, kept with the database
// head: names separated by CR LF, each trimmed and lower-cased when added, "" for none.
#pragma once

#include <QString>

namespace korva {

extern QString gGlobalVarNames;
extern QString gStaticVarNames;

} // namespace korva
