/*
 * Drives a message server and its blocking sender inside one process. The server belongs to the
 * test's own thread and needs that thread's event loop, while a send blocks its caller until an
 * answer or the timeout, so runBeside puts the sender on a second thread and keeps the loop
 * running here. Each test listens, copies the endpoint, sends through runBeside, and checks what
 * the handler left behind after the sender's result is in.
 */
#include "platform/winapi/MessageChannel.h"

#include "support/Patience.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <unistd.h>
#include <vector>

using namespace korva;
using winapi::WindowMessage;

namespace {

// Runs f on another thread (a sender blocks, as a synchronous send does) while this thread
// serves the endpoint, and answers what f answered.
template <typename F>
auto runBeside(F f)
{
    // The async policy forces a real thread. A deferred task would report neither ready nor
    // running, so the poll below would not end the loop.
    auto result = std::async(std::launch::async, std::move(f));
    QEventLoop loop;
    QTimer poll;
    // The timer fires in this thread, so quitting the loop needs no call across threads.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // A wait of zero seconds only asks for the state and does not hold up the server.
        if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    // The result is ready by now, so this does not block; an exception thrown in f comes out here.
    return result.get();
}

// Sets just the three plain numbers; dwData, hasData and data keep their defaults unless the
// caller fills them in.
WindowMessage makeMessage(quint32 number, qint32 wParam, qint32 lParam)
{
    WindowMessage message;
    message.message = number;
    message.wParam = wParam;
    message.lParam = lParam;
    return message;
}

} // namespace

TEST(MessageChannel, DeliversEachMessageAndAnswersItsSender)
{
    winapi::MessageServer server;
    ASSERT_TRUE(server.listen("korva-test"));
    EXPECT_TRUE(QFileInfo(server.endpoint()).fileName().startsWith("korva-test-"));
    std::vector<WindowMessage> received;
    server.setHandler([&](const WindowMessage& m) {
        received.push_back(m);
        // The answers come out as 50, 20 and 30, so an answer given to the wrong message would
        // show.
        return m.wParam * 10;
    });

    WindowMessage user = makeMessage(winapi::msg::user, 5, -1);
    WindowMessage copy = makeMessage(winapi::msg::copyData, 2, 99);
    copy.dwData = -7;
    copy.hasData = true;
    // The length is given because the block has a zero byte inside; without it the array would end
    // after "abc".
    copy.data = QByteArray("abc\0def", 7);
    WindowMessage copyWithoutBlock = makeMessage(winapi::msg::copyData, 3, 0);
    const std::vector<WindowMessage> sent = {user, copy, copyWithoutBlock};

    // Copied before the sender starts, so its thread works on a string and not on the server
    // object.
    const QString endpoint = server.endpoint();
    const auto answers = runBeside([&] {
        std::vector<std::optional<qint32>> out;
        for (const auto& m : sent)
            out.push_back(winapi::sendWindowMessage(endpoint, m, korva::testing::eventWaitMs));
        return out;
    });

    // Stops the test here if a message was lost, since the loop indexes received by the positions
    // of sent.
    ASSERT_EQ(received.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        // An empty optional equals no number, so a send without an answer fails here as well.
        EXPECT_EQ(answers[i], sent[i].wParam * 10);
        EXPECT_EQ(received[i].message, sent[i].message);
        EXPECT_EQ(received[i].wParam, sent[i].wParam);
        EXPECT_EQ(received[i].lParam, sent[i].lParam);
        EXPECT_EQ(received[i].dwData, sent[i].dwData);
        EXPECT_EQ(received[i].hasData, sent[i].hasData);
        EXPECT_EQ(received[i].data, sent[i].data);
    }
}

TEST(MessageChannel, RefusesProcessesOfAnotherUser)
{
    winapi::MessageServer server;
    ASSERT_TRUE(server.listen("korva-test"));
    // Allowing a user id other than this process's own makes its connection a foreign one, with no
    // second account needed.
    server.setAllowedUser(geteuid() + 1);
    int handled = 0;
    server.setHandler([&](const WindowMessage&) { return ++handled; });
    qint64 refusedPid = 0;
    QObject::connect(&server, &winapi::MessageServer::peerRefused, &server,
                     [&](qint64 pid, uint) { refusedPid = pid; });

    const QString endpoint = server.endpoint();
    const auto answer = runBeside(
        [&] { return winapi::sendWindowMessage(endpoint, makeMessage(winapi::msg::user, 1, 1), 2000); });

    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(handled, 0);
    // The sender is a thread of this process, so the refused process id is our own.
    EXPECT_EQ(refusedPid, getpid());
}

TEST(MessageChannel, AnotherSenderIsServedWhileAHandlerWaitsInANestedLoop)
{
    winapi::MessageServer server;
    ASSERT_TRUE(server.listen("korva-test"));
    QStringList trace;
    QEventLoop* firstWaiting = nullptr;
    server.setHandler([&](const WindowMessage& m) {
        trace << QStringLiteral("begin %1").arg(m.wParam);
        if (m.wParam == 1) {
            // As an action showing a dialog would: events run until the second sender is served.
            QEventLoop loop;
            firstWaiting = &loop;
            loop.exec();
            firstWaiting = nullptr;
        } else if (firstWaiting) {
            // quit only marks the nested loop to end. This handler still runs to its last line
            // before exec returns in the first one, which gives "end 2" before "end 1".
            firstWaiting->quit();
        }
        trace << QStringLiteral("end %1").arg(m.wParam);
        return m.wParam;
    });

    const QString endpoint = server.endpoint();
    const auto answers = runBeside([&] {
        // The first send stays blocked until its handler returns, so it needs a thread beside the
        // one that sends the second.
        auto first = std::async(std::launch::async, [&] {
            return winapi::sendWindowMessage(endpoint, makeMessage(winapi::msg::user, 1, 0), korva::testing::eventWaitMs);
        });
        // The second sender starts once the first is inside its handler.
        while (first.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready && !firstWaiting) {
        }
        const auto second = winapi::sendWindowMessage(endpoint, makeMessage(winapi::msg::user, 2, 0), korva::testing::eventWaitMs);
        return std::make_pair(first.get(), second);
    });

    EXPECT_EQ(answers.first, 1);
    EXPECT_EQ(answers.second, 2);
    EXPECT_EQ(trace, QStringList({"begin 1", "begin 2", "end 2", "end 1"}));
}

TEST(MessageChannel, DropsASenderOfGarbageAndKeepsServing)
{
    winapi::MessageServer server;
    ASSERT_TRUE(server.listen("korva-test"));
    int handled = 0;
    server.setHandler([&](const WindowMessage&) { return ++handled; });

    const QString endpoint = server.endpoint();
    const auto answer = runBeside([&] {
        QLocalSocket garbage;
        garbage.connectToServer(endpoint);
        garbage.waitForConnected(korva::testing::eventWaitMs);
        garbage.write(QByteArray(64, 'z'));
        garbage.waitForBytesWritten(korva::testing::eventWaitMs);
        // The server hangs up rather than answer.
        garbage.waitForDisconnected(korva::testing::eventWaitMs);
        // The state is read instead of the result of waitForDisconnected, which is also false when
        // the socket was closed before the call.
        const bool dropped = garbage.state() == QLocalSocket::UnconnectedState;
        const auto next = winapi::sendWindowMessage(endpoint, makeMessage(winapi::msg::getSel, 0, 0), korva::testing::eventWaitMs);
        return std::make_pair(dropped, next);
    });

    EXPECT_TRUE(answer.first);
    // The count starts at 0, so an answer of 1 shows that the garbage did not reach the handler.
    EXPECT_EQ(answer.second, 1);
    EXPECT_EQ(handled, 1);
}

TEST(MessageChannel, AClosedEndpointTakesNoMessages)
{
    winapi::MessageServer server;
    ASSERT_TRUE(server.listen("korva-test"));
    // Taken before close, which empties the server's own endpoint.
    const QString endpoint = server.endpoint();
    server.close();
    EXPECT_EQ(server.endpoint(), QString());
    EXPECT_FALSE(QFileInfo::exists(endpoint));
    const auto answer = runBeside(
        [&] { return winapi::sendWindowMessage(endpoint, makeMessage(winapi::msg::user, 1, 1), 1000); });
    EXPECT_FALSE(answer.has_value());
}
