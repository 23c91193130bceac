// Waiting for the scanner's worker and taking one page, for the scanner's test programs.
#pragma once

#include "platform/scan/Scanner.h"

#include "support/Patience.h"

#include <QDeadlineTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace korva::scan {

// Waits for the worker to leave Running; the state it ended in.
inline AcquireState settle(const Scanner& scanner)
{
    QDeadlineTimer deadline(korva::testing::eventWaitMs);
    while (scanner.acquisition().state == AcquireState::Running && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return scanner.acquisition().state;
}

inline QImage scanOnePage(Scanner& scanner)
{
    EXPECT_GT(scanner.sourceCount(), 0);
    EXPECT_TRUE(scanner.selectSource(0));
    EXPECT_TRUE(scanner.startAcquisition());
    EXPECT_EQ(settle(scanner), AcquireState::Ready) << scanner.acquisition().error.toStdString();
    EXPECT_EQ(scanner.acquiredCount(), 1);
    return scanner.acquiredImage();
}

} // namespace korva::scan
