// Two ends of the engine's network layer in one process: a server session sharing a file and a
// client session connected to it over the loopback address.
#pragma once

#include "EngineFixture.h"
#include "platform/engine/Network.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korva::engine::testing {

struct NetEventSeen {
    int32_t code = 0;
    int32_t clientId = 0;
    QString text;
};

// Runs the event loop until done() or the time limit; answers done().
inline bool waitUntil(const std::function<bool()>& done, int ms = korva::testing::eventWaitMs)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ffnSetCallBack([this](int32_t handle, int32_t) {
            NetEventSeen e;
            ASSERT_TRUE(ffnGetCallBackParams(handle, e.code, e.clientId, e.text));
            events.push_back(e);
        });
        server.makeCurrent();
        path = korva::testing::tempPath(QStringLiteral("served.korva"));
        ffCreate(path);
        ASSERT_TRUE(isFileOpen()) << lastError().toStdString();
    }

    void TearDown() override
    {
        int32_t error = 0;
        ffnDisConnect(error);
        ffnDisShare(error);
        ffnSetReadFilter({});
        ffnSetFileCheck({});
        ffnSetFolderCheck({});
        ffnSetLoginLimits({});
        ffnSetUnattachedLimits({});
        ffnSetRequestWaitNotice({});
        ffnSetServerCertificate({}, {}, error);
        ffnSetClientTls(false, {});
        waitUntil([] { return false; }, 50); // lets the closed sockets go
        ffnSetCallBack({});
        server.makeCurrent();
        ffClose();
    }

    // Shares the server's file on port; answers ffnShare's error.
    int32_t share(int32_t port)
    {
        server.makeCurrent();
        int32_t error = -1;
        ffnShare(QStringLiteral("korva_v6"), port, error);
        return error;
    }

    // Connects the client session; answers the client id the server gave it (0 when the
    // connection did not stand).
    int32_t connectClient(int32_t port)
    {
        client.makeCurrent();
        int32_t error = -1;
        ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), port, error);
        if (error != 0)
            return 0;
        if (!waitUntil([&] { return seen(NetEvent::ConnectionStands) && seen(NetEvent::ClientConnected); }))
            return 0;
        return first(NetEvent::ClientConnected).clientId;
    }

    bool seen(int32_t code) const
    {
        for (const auto& e : events)
            if (e.code == code)
                return true;
        return false;
    }
    NetEventSeen first(int32_t code) const
    {
        for (const auto& e : events)
            if (e.code == code)
                return e;
        return {};
    }
    std::vector<int32_t> codes() const
    {
        std::vector<int32_t> out;
        for (const auto& e : events)
            out.push_back(e.code);
        return out;
    }

    Session server;
    Session client;
    QString path;
    std::vector<NetEventSeen> events;
};

} // namespace korva::engine::testing
