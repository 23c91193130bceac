// The running copy and a later start, in this process: the later start sends from a thread of
// its own, as a second process would, while the running copy answers on the event loop.
#include "shell/RunningCopy.h"

#include "support/Patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

struct HandOver : ::testing::Test {
    void TearDown() override { releaseRunningCopy(); }

    // Hands the line over from another thread and runs the event loop until the answer came;
    // the answer says whether the running copy took it.
    bool handFromALaterStart(const QString& line)
    {
        std::atomic<bool> done = false;
        bool taken = false;
        std::unique_ptr<QThread> later(QThread::create([&] {
            taken = handOverToRunningCopy(folder.path(), line, {});
            done = true;
        }));
        later->start();
        for (QDeadlineTimer limit(eventWaitMs); !done && !limit.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        later->wait();
        return taken;
    }

    static void runTheEventLoopForAWhile()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTemporaryDir folder;
};

} // namespace

// A later start that came while the running copy was still starting had its database opened in
// the middle of the start-up, which went on over it: on a loaded machine the program then hung,
// or the database was left marked as not closed. A line handed over while the handler still
// works on the one before (a message asks the user) came in that message's loop, a second open
// inside the first.
TEST_F(HandOver, HandedLinesWaitForTheEndOfTheStartUpAndComeOneAtATime)
{
    QStringList taken;
    int working = 0;
    int deepest = 0;
    bool secondHandedOver = false;
    ASSERT_FALSE(handOverToRunningCopy(folder.path(), QString(), [&](const HandedCommandLine& handed) {
        deepest = std::max(deepest, ++working);
        taken.append(handed.line);
        EXPECT_EQ(handed.workingFolder, QDir::currentPath());
        if (handed.line == QLatin1String("first.korva")) {
            secondHandedOver = handFromALaterStart(QStringLiteral("second.korva"));
            runTheEventLoopForAWhile();
        }
        --working;
    })) << "this process is the running copy";

    ASSERT_TRUE(handFromALaterStart(QStringLiteral("first.korva")));
    runTheEventLoopForAWhile();
    EXPECT_TRUE(taken.isEmpty()) << "a line was taken during the start-up";

    takeHandedCommandLines();
    for (QDeadlineTimer limit(eventWaitMs); taken.size() < 2 && !limit.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(secondHandedOver);
    EXPECT_EQ(taken, QStringList({QStringLiteral("first.korva"), QStringLiteral("second.korva")}));
    EXPECT_EQ(deepest, 1) << "the second line came inside the work on the first";
}
