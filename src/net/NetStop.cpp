#include "net/NetStop.h"

#include "net/NetMode.h"

namespace korva {

bool netStop()
{
    gNetMode = 0;
    return true;
}

} // namespace korva
