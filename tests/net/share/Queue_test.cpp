// The receive queue: events are handled in the order they came, a tick works at most 0.4 s,
// and a full queue drops what does not fit.
#include "Loopback.h"

#include "base/CurrentUser.h"
#include "net/NetQueue.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "store/NetMode.h"
#include "support/QStringPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

using ReceiveQueue = Loopback;

TEST_F(ReceiveQueue, EventsAreHandledInTheOrderTheyCame)
{
    gNetMode = 2;
    gCurUser = 0;
    // Each PING the client answers shows which login answer was handled before it.
    for (const char* text : {"CCREa", "PING", "CCREb", "PING"})
        toClient(QString::fromLatin1(text));
    awaitQueued(4);
    QStringList seen;
    netSetTransmitHook([&seen](int32_t, const QString&) {
        seen << gNetState.netLoginAnswer;
        return 0;
    });
    netDrainQueue();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(netQueueCount(), 0);
}

TEST_F(ReceiveQueue, ATickStopsOnceItsTimeIsUsedAndTheNextGoesOn)
{
    gNetMode = 2;
    gCurUser = 0;
    for (int i = 0; i < 4; ++i)
        toClient(QStringLiteral("NETT") + QString::number(i));
    awaitQueued(4);
    // Each look at the clock finds a quarter second more gone.
    double now = 0;
    netSetQueueClock([&now] {
        const double t = now;
        now += 0.25;
        return t;
    });
    netDrainQueue();
    EXPECT_EQ(netQueueCount(), 2) << "0.25 s after the first event, 0.5 s after the second";
    netDrainQueue();
    EXPECT_EQ(netQueueCount(), 0);
}

TEST(ReceiveQueueRoom, AFullQueueKeepsWhatItHoldsAndDropsTheRest)
{
    // Handles that name no event of the engine: only the queue's room is looked at.
    for (int32_t i = 0; i < netQueueCapacity + 5; ++i)
        netQueueAdd(1000000 + i, 0);
    EXPECT_EQ(netQueueCount(), netQueueCapacity);
    netDrainQueue();
    EXPECT_EQ(netQueueCount(), 0) << "events the engine no longer knows are passed over";
}

} // namespace
