#include "exchange/ExchangeState.h"

namespace korva {

ExchangeState gExchangeState;

} // namespace korva
