#include "textout/TextOutState.h"

namespace korva {

TextOutState gTextOutState;

} // namespace korva
