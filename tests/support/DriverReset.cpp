// Before every test of a program that uses the window driver: modal windows that a test does
// not answer are closed (and reported) rather than waited for, and each test reads only its
// own reports.
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

namespace {

const bool driverReset = korva::testing::onEachTest([] { korva::ui::testing::takeProblems(); });

} // namespace
