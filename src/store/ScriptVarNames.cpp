// The variable-name lists are fields of the database head (store/DbHead.cpp).
#include "store/ScriptVarNames.h"
