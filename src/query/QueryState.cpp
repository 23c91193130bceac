#include "query/QueryState.h"

namespace korva {

QueryState gQueryState;

} // namespace korva
