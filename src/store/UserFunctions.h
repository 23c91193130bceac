// The database's user functions (gUserFuncs: id, name, the action line it runs and its
// parameter settings "parn", "parname" + i, "pardesc" + i, "retval", "retdesc") are kept with
// the timers of the database head.
#pragma once

#include "actions/Timers.h"
