// A sharing connection of this test process to itself over the loopback address: the engine
// serves on a port of this test program's range and connects to it, and the events of both
// ends reach the one receive queue.
#pragma once

#include "net/NetQueue.h"
#include "net/NetWaits.h"
#include "platform/engine/Network.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korva::testing {

// Lets events through until the condition holds or the wait ran out; answers the condition.
inline bool pumpUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < eventWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

class Loopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        netInit();
        // The connection is made with the events taken here, so that no handler runs for it.
        std::vector<int32_t> handles;
        engine::ffnSetCallBack([&handles](int32_t handle, int32_t) { handles.push_back(handle); });
        int32_t error = 1;
        for (port = firstPort; port <= lastPort; ++port) {
            engine::ffnShare(QStringLiteral("korva_v6"), port, error);
            if (error == 0)
                break;
        }
        ASSERT_EQ(error, 0) << "no free port";
        engine::ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), port, error);
        ASSERT_EQ(error, 0);
        bool stands = false;
        pumpUntil([&] {
            for (int32_t handle : handles) {
                int32_t code = 0;
                int32_t client = 0;
                QString text;
                if (!engine::ffnGetCallBackParams(handle, code, client, text))
                    continue;
                if (code == engine::NetEvent::ClientConnected)
                    clientId = client;
                stands = stands || code == engine::NetEvent::ConnectionStands;
            }
            handles.clear();
            return stands && clientId > 0;
        });
        engine::ffnSetCallBack(netQueueAdd);
        ASSERT_TRUE(stands && clientId > 0);
    }

    void TearDown() override
    {
        int32_t error = 0;
        engine::ffnDisConnect(error);
        engine::ffnDisShare(error);
        netClearQueue();
    }

    // Sends from the server's end to the client's.
    void toClient(const QString& text) const
    {
        int32_t error = 1;
        engine::ffnToClient(clientId, text, error);
        ASSERT_EQ(error, 0);
    }

    // Sends from the client's end to the server's.
    static void toServer(const QString& text)
    {
        int32_t error = 1;
        engine::ffnToServer(text, error);
        ASSERT_EQ(error, 0);
    }

    // Lets events through until count events wait in the queue.
    static void awaitQueued(int count)
    {
        ASSERT_TRUE(pumpUntil([count] { return netQueueCount() >= count; })) << netQueueCount() << " queued";
    }

    static constexpr int32_t firstPort = 21200;
    static constexpr int32_t lastPort = 21299;
    int32_t clientId = 0; // the server's id of the connection
    int32_t port = 0;
};

} // namespace korva::testing
