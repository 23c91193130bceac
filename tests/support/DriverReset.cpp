// Before every test of a program that uses the window driver: modal windows that a test does
// not answer are closed (and reported) rather than waited for, each test reads only its own
// reports, and an answer an earlier test queued and left unused answers none of its windows.
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

namespace {

const bool driverReset = korva::testing::onEachTest([] {
    korva::ui::testing::takeProblems();
    korva::ui::testing::dropAnswers();
});

} // namespace
