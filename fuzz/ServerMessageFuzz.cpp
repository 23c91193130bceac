// A message that a logged-in client sends to a sharing server: sent over a loopback connection
// of this process to itself and handled as the server handles messages (its four-letter command,
// then the payload). The server holds a new database of its own; the connection and the database
// are made once and kept from one input to the next.
#include "FuzzTargets.h"

#include "base/CurrentUser.h"
#include "base/Log.h"
#include "net/NetQueue.h"
#include "net/NetState.h"
#include "net/ShareProtocol.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Network.h"
#include "platform/ui/testing/Driver.h"
#include "store/DatabaseCreate.h"
#include "store/DatabaseOpen.h"
#include "store/NetMode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace korva::fuzz {

namespace {

// Ports of the sharing server, apart from those the test programs use.
constexpr int32_t firstPort = 21900;
constexpr int32_t lastPort = 21999;
// A message over loopback arrives in far less; a lost one only makes the input a no-op.
constexpr int deliveryWaitMs = 10000;

bool pumpUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(deliveryWaitMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// The server's database, open as the current file.
bool openServerDatabase()
{
    static const QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("server.korva"));
    if (engine::isFileOpen() && engine::currentFilePath() == path)
        return true;
    if (!QFileInfo::exists(path)) {
        neCreateDatabase(path);
        return engine::isFileOpen() && engine::currentFilePath() == path;
    }
    return neOpenDb(path, true);
}

int32_t clientId = 0; // the server's id of the loopback client, 0 before it connected

// Ends the connection and the sharing, so that the next input makes them anew.
void disconnect()
{
    int32_t error = 0;
    engine::ffnDisConnect(error);
    engine::ffnDisShare(error);
    clientId = 0;
}

// The server's id of the loopback client; 0 when the connection cannot be made.
int32_t connectedClient()
{
    if (clientId > 0)
        return clientId;
    netInit();
    std::vector<int32_t> handles;
    engine::ffnSetCallBack([&handles](int32_t handle, int32_t) { handles.push_back(handle); });
    int32_t error = 1;
    int32_t port = firstPort;
    for (; port <= lastPort; ++port) {
        engine::ffnShare(netShareName(), port, error);
        if (error == 0)
            break;
    }
    if (error == 0) {
        // From a session of its own, so that the server's reads stay on its open file.
        engine::Session clientEnd;
        clientEnd.makeCurrent();
        engine::ffnConnect(QStringLiteral("127.0.0.1"), netShareName(), port, error);
    }
    pumpUntil([&] {
        for (int32_t handle : handles) {
            int32_t code = 0;
            int32_t client = 0;
            QString text;
            if (engine::ffnGetCallBackParams(handle, code, client, text) && code == engine::NetEvent::ClientConnected)
                clientId = client;
        }
        handles.clear();
        return clientId > 0;
    });
    engine::ffnSetCallBack(netQueueAdd);
    if (clientId <= 0)
        disconnect();
    return clientId;
}

} // namespace

void handleServerMessage(const uint8_t* data, size_t size)
{
    prepareProgram();
    if (!openServerDatabase())
        return;
    if (connectedClient() <= 0)
        return;
    // The server's side with the client logged in as the database's first user.
    gNetMode = 1;
    gCurUser = 0;
    NetClient client;
    client.id = clientId;
    client.userIndex = 0;
    gNetState.netClients = {client};

    netClearQueue();
    int32_t error = 1;
    engine::ffnToServer(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), error);
    if (error != 0)
        disconnect(); // the server ended the connection: the next input connects again
    else if (pumpUntil([] { return netQueueCount() > 0; }))
        netDrainQueue();
    // Answers to the client and what the handlers queued are dropped with the input.
    QCoreApplication::processEvents();
    netClearQueue();
    gNetMode = 0;
    resetLog();
    ui::testing::takeProblems();
}

} // namespace korva::fuzz
