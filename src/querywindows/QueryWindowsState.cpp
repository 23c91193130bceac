/*
 * Defines the one object that holds the query windows' state.
 */
#include "querywindows/QueryWindowsState.h"

namespace korva {

QueryWindowsState gQueryWindowsState;

} // namespace korva
