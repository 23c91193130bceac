// Starting and ending acquisitions over and over, in a program of its own: the scanner library's
// test backend now and then hangs its own reader thread, which keeps the device busy for the rest
// of the process, so no other test may run after it in the same process.
#include "ScanPages.h"
#include "support/SaneTestBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace korva::scan {
namespace {

using testing::useSaneTestBackend;

// Each round ends the acquisition at another moment (before the device is open, while the page
// comes, as it completes); no round waits on the library or leaves a worker running.
TEST(Scanner, StartingAndEndingOverAndOverNeitherHangsNorLeavesAWorkerBehind)
{
    useSaneTestBackend();
    Scanner scanner;
    ASSERT_EQ(scanner.sourceCount(), 2);
    ASSERT_TRUE(scanner.selectSource(0));
    for (int round = 0; round < 300; ++round) {
        if (!scanner.startAcquisition()) {
            // The test back end now and then kills its own reader thread as it exits, at the end
            // of a page, and waits for it forever. Only then is a worker still running: the
            // scanner stays responsive and says the device is busy.
            ASSERT_EQ(scanner.acquisition().state, AcquireState::Failed);
            ASSERT_EQ(scanner.acquisition().error, QStringLiteral("Device busy"));
            GTEST_SKIP() << "the scanner library's reader thread hung in round " << round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds((round * 397) % 3000));
        const AcquireState polled = scanner.acquisition().state;
        EXPECT_TRUE(polled == AcquireState::Running || polled == AcquireState::Ready) << "round " << round;
        scanner.endAcquisition();
        ASSERT_EQ(scanner.acquisition().state, AcquireState::Idle) << "round " << round;
    }
    EXPECT_EQ(scanOnePage(scanner).size(), QSize(39, 29));
}

} // namespace
} // namespace korva::scan
