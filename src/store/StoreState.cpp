#include "store/StoreState.h"

namespace korva {

StoreState gStoreState;

} // namespace korva
