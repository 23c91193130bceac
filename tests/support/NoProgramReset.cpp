// Test programs of the platform libraries: no program state to put back before a test.
#include "support/TestSupport.h"

namespace korva::testing {

void resetProgramState() {}

} // namespace korva::testing
