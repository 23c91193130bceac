// One process serving and connecting to itself over the loopback address: the engine's events
// are taken one at a time, the server's are handed to the sharing server's handlers, and the
// client's are kept for the test, which speaks the client's side itself.
#pragma once

#include "net/NetState.h"
#include "net/ShareProtocol.h"
#include "net/ShareServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Network.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace korva::testing {

struct NetEventSeen {
    int32_t code = 0;
    int32_t clientId = 0;
    QString text;
};

class LoopbackShare {
public:
    LoopbackShare()
    {
        engine::ffnSetCallBack([this](int32_t handle, int32_t) {
            NetEventSeen event;
            if (engine::ffnGetCallBackParams(handle, event.code, event.clientId, event.text))
                m_arrived.push_back(event);
        });
    }
    ~LoopbackShare()
    {
        int32_t error = 0;
        engine::ffnDisConnect(error);
        engine::ffnDisShare(error);
        engine::ffnSetCallBack({});
    }

    // Lets events run until the test's condition holds; false when the wait ran out.
    bool runUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > eventWaitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            handleArrived();
            QThread::msleep(1);
        }
        return true;
    }

    // Connects the client end and waits for the server's client id.
    int32_t connect(int32_t port)
    {
        int32_t error = 0;
        {
            // The connection is made from a session of its own, so that this process's own
            // reads stay on its open file; it reads nothing from the server.
            engine::Session clientEnd;
            clientEnd.makeCurrent();
            engine::ffnConnect(QStringLiteral("127.0.0.1"), netShareName(), port, error);
        }
        EXPECT_EQ(error, 0);
        const size_t before = gNetState.netClients.size();
        EXPECT_TRUE(runUntil([&] { return gNetState.netClients.size() > before && m_stands; }));
        return gNetState.netClients.empty() ? -1 : gNetState.netClients.back().id;
    }

    void send(const QString& command, const QStringList& fields)
    {
        int32_t error = 0;
        engine::ffnToServer(command + fields.join(netFieldSeparator), error);
        EXPECT_EQ(error, 0);
    }

    // The next message from the server that begins with the command: its fields after it.
    QStringList answer(const QString& command)
    {
        QStringList fields;
        const bool arrived = runUntil([&] {
            while (!m_toClient.empty()) {
                const QString text = m_toClient.front();
                m_toClient.pop_front();
                if (text.startsWith(command)) {
                    fields = text.mid(command.size()).split(netFieldSeparator);
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(arrived) << "no " << command.toStdString() << " from the server";
        return fields;
    }

    bool clientEnded() const { return m_ended; }

private:
    void handleArrived()
    {
        while (!m_arrived.empty()) {
            const NetEventSeen event = m_arrived.front();
            m_arrived.pop_front();
            handle(event);
        }
    }

    void handle(const NetEventSeen& event)
    {
        switch (event.code) {
        case engine::NetEvent::ClientConnected:
            netOnClientConnected(event.clientId, event.text);
            break;
        case engine::NetEvent::ClientDisconnected:
            netOnClientDisconnected(event.clientId);
            break;
        case engine::NetEvent::ConnectionStands:
            m_stands = true;
            break;
        case engine::NetEvent::ConnectionEnded:
            m_ended = true;
            break;
        case engine::NetEvent::Message:
            if (event.clientId == 0)
                m_toClient.push_back(event.text);
            else
                serve(event.clientId, event.text.left(4), event.text.mid(4));
            break;
        default:
            break;
        }
    }

    // The server's share of the dispatcher: who may send what before the login.
    static void serve(int32_t clientId, const QString& command, const QString& payload)
    {
        const int16_t index = netClientIndex(clientId);
        if (index < 0)
            return;
        const bool loggedIn = gNetState.netClients[size_t(index)].userIndex >= 0;
        if (command == QLatin1String("CINF"))
            netOnClientInfo(index, payload);
        else if (command == QLatin1String("CNAM") || (loggedIn && (command == QLatin1String("TIME") || command == QLatin1String("DATE"))))
            netAnswerSmallRequest(clientId, command);
        else if (loggedIn && command == QLatin1String("DBAC"))
            netServeDbAction(clientId, payload.section(netFieldSeparator, 1), payload.section(netFieldSeparator, 0, 0).toInt());
    }

    std::deque<NetEventSeen> m_arrived;
    std::deque<QString> m_toClient;
    bool m_stands = false;
    bool m_ended = false;
};

} // namespace korva::testing
