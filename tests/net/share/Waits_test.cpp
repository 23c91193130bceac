// Waiting for answers: which events answer a wait, what a wait gives back, and a wait started
// while a received event is being handled.
#include "Loopback.h"

#include "base/CurrentUser.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "net/ShareClient.h"
#include "net/ShareRequests.h"
#include "store/NetMode.h"
#include "support/QStringPrinting.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

constexpr int32_t message = engine::NetEvent::Message;

TEST(NetWaits, AnEventAnswersAWaitOfItsCodeClientAndWholeKey)
{
    const struct {
        const char* name;
        int32_t waitCode;
        const char* key;
        int32_t waitClient;
        int32_t code;
        int32_t client;
        const char* text;
        bool answers;
    } cases[] = {
        {"the action's answer", message, "ACTR1", -1, message, 3, "ACTR1\x08" "1\x08" "20", true},
        {"the answer to action 12 is not the one to action 1", message, "ACTR1", -1, message, 0, "ACTR12\x08" "1\x08" "20", false},
        {"consent padded with blanks", message, "DRES1", -1, message, 0, "DRES1       ", true},
        {"consent to change 12 is not the one to change 1", message, "DRES1", -1, message, 0, "DRES12      ", false},
        {"a key of letters is followed by anything", message, "TIME", -1, message, 0, "TIME10:11:12", true},
        {"the text must begin with the key", message, "TIME", -1, message, 0, "DATE-2026", false},
        {"an empty key answers any text", engine::NetEvent::ConnectionEnded, "", 0, engine::NetEvent::ConnectionEnded, 0, "", true},
        {"another code does not answer", engine::NetEvent::ConnectionStands, "lev0", 0, message, 0, "lev0", false},
        {"client 0 is answered by client 0 only", message, "CCRE", 0, message, 2, "CCREwelcome", false},
        {"-1 takes any client", message, "CCRE", -1, message, 2, "CCREwelcome", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetWait wait;
        wait.eventCode = c.waitCode;
        wait.keyPrefix = QString::fromLatin1(c.key);
        wait.clientId = c.waitClient;
        EXPECT_EQ(netWaitMatches(wait, c.code, c.client, QString::fromLatin1(c.text)), c.answers);
    }
}

TEST(NetWaits, AWaitEndsOnceWithItsAnswerOrItsTimeOut)
{
    const int32_t first = netWaitAdd(message, QStringLiteral("DRES"), -1, 60000);
    const int32_t second = netWaitAdd(message, QStringLiteral("DR"), -1, 60000);
    const int32_t late = netWaitAdd(message, QStringLiteral("ACTR"), -1, 30);
    EXPECT_EQ(second, first + 1);

    // One event answers every wait it matches; an answer already taken is kept.
    netMarkWaits(message, 0, QStringLiteral("DRES4       "));
    netMarkWaits(message, 0, QStringLiteral("DRES5       "));
    EXPECT_EQ(netWaitFor(second), NetWaitResult::Done);
    EXPECT_EQ(gNetState.netLastAnswer, QStringLiteral("DRES4       "));
    EXPECT_EQ(netWaitFor(first), NetWaitResult::Done);
    EXPECT_EQ(netWaitFor(first), NetWaitResult::NoSuchWait) << "a wait is waited for once";

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(netWaitFor(late), NetWaitResult::TimedOut);
    EXPECT_GE(clock.elapsed(), 30);
    EXPECT_EQ(gNetState.netLastAnswer, QStringLiteral("DRES4       ")) << "a time-out leaves the last answer";
    EXPECT_TRUE(gNetState.netWaits.empty());
}

// The reconnect countdown tries again and again: a connect the engine refuses at once must not
// leave its wait in the table each time.
TEST(NetWaits, AConnectTheEngineRefusesLeavesNoWaitBehind)
{
    gNetState.netWaits.clear();
    EXPECT_FALSE(netConnect(QString(), 0, QStringLiteral("clerk"), QStringLiteral("pw"), true));
    EXPECT_TRUE(gNetState.netWaits.empty());
}

using NestedWait = Loopback;

// A script run while a received message is handled asks the server for its time: its answer
// stands in the queue behind the message being handled, and the wait takes it from there
// rather than waiting out its 60 seconds.
TEST_F(NestedWait, AWaitStartedWhileAnEventIsHandledTakesItsAnswerFromTheQueue)
{
    gNetMode = 2;
    gCurUser = 0;
    toClient(QStringLiteral("PING"));
    toClient(QStringLiteral("TIME10:11:12"));
    awaitQueued(2);

    QString answer;
    qint64 waited = -1;
    bool asked = false;
    netSetTransmitHook([&](int32_t, const QString& text) {
        // The client answers the PING; while it does, the script asks.
        if (text.startsWith(QStringLiteral("PING")) && !asked) {
            asked = true;
            QElapsedTimer clock;
            clock.start();
            answer = askServer(QStringLiteral("TIME"));
            waited = clock.elapsed();
        }
        return 0;
    });
    netDrainQueue();
    netSetTransmitHook({});

    EXPECT_EQ(answer, QStringLiteral("TIME10:11:12"));
    EXPECT_LT(waited, netAnswerTimeoutMs) << "the answer came, not the time limit";
    EXPECT_EQ(netQueueCount(), 0) << "the answer is still handled in its turn";
}

} // namespace
