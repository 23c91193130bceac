// The names of the database's global and static script variables live in the database head:
// gGlobalVarNames and gStaticVarNames, names separated by CR LF, each trimmed and lower-cased.
#pragma once

#include "store/DbHead.h"
