// The user functions are defined with the timers (actions/Timers.cpp).
#include "store/UserFunctions.h"
