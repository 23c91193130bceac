#include "net/NetQueue.h"

#include "base/Log.h"
#include "base/LogLink.h"
#include "net/NetDispatch.h"
#include "net/NetWaits.h"
#include "net/NetWindowsLink.h"
#include "platform/engine/Network.h"
#include "store/Database.h"
#include "store/RecordLocks.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

#include <array>
#include <map>

namespace korva {

namespace {

struct NetQueuedPair {
    int32_t handle = 0;
    int32_t textLength = 0;
};

// Fixed room, filled from the front; the oldest pair is always at index 0.
std::array<NetQueuedPair, netQueueCapacity> gNetQueue;
int gNetQueueCount = 0;
bool queueDraining = false;
// Events fetched from the engine ahead of their turn, by handle.
std::map<int32_t, NetEventData> queueFetchedAhead;

// Work done per timer tick at most, so that a burst of messages leaves the window responsive.
constexpr double netDrainBudgetSeconds = 0.4;

std::function<double()>& netQueueClock()
{
    static std::function<double()> clock = netMonotonicSeconds;
    return clock;
}

std::function<void()>& queueWake()
{
    static std::function<void()> wake;
    return wake;
}

void removeQueueFront()
{
    for (int i = 1; i < gNetQueueCount; ++i)
        gNetQueue[size_t(i - 1)] = gNetQueue[size_t(i)];
    --gNetQueueCount;
}

} // namespace

void netInit()
{
    netClearWaits();
    gDatabase.recLocks.clear();
    gDatabase.recLockCount = 0;
    netClearQueue();
    engine::ffnSetCallBack(netQueueAdd);
    engine::ffnSetRequestWaitNotice([](bool waiting) { netWindowsLink().serverWaitShown(waiting); });
}

void netQueueAdd(int32_t handle, int32_t textLength)
{
    if (gNetQueueCount >= netQueueCapacity) {
        // Fetched only to free it in the engine and to say what was lost.
        int32_t code = 0;
        int32_t clientId = 0;
        QString text;
        (void)engine::ffnGetCallBackParams(handle, code, clientId, text); // fetched only to free it: an unknown handle has nothing to free
        const QString line = QStringLiteral("Net event dropped, the receive queue is full: %1 from %2").arg(code).arg(clientId);
        txWriteLogLine(line, QStringLiteral("NET"));
        logLink().eventLogged(line, QStringLiteral("error"));
        return;
    }
    gNetQueue[size_t(gNetQueueCount++)] = NetQueuedPair{handle, textLength};
    if (queueWake())
        queueWake()();
}

void netDrainQueue()
{
    // Events are handled while a read of the server waits: the queue waits for it, since its
    // handlers read the server too.
    if (queueDraining || gNetQueueCount == 0 || engine::ffnRequestWaiting())
        return;
    QScopedValueRollback guard(queueDraining, true);
    const double start = netQueueClock()();
    do {
        const NetQueuedPair front = gNetQueue[0];
        netDispatchEvent(front.handle, front.textLength);
        // The handling may have emptied the queue (start-up again, a reset).
        if (gNetQueueCount > 0 && gNetQueue[0].handle == front.handle)
            removeQueueFront();
    } while (gNetQueueCount > 0 && netQueueClock()() - start < netDrainBudgetSeconds);
}

void netTerm() { engine::ffnSetCallBack({}); }

double netMonotonicSeconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1e9;
}

int netQueueCount() { return gNetQueueCount; }

void netSetQueueWake(std::function<void()> wake) { queueWake() = std::move(wake); }

bool netDraining() { return queueDraining; }

void netMarkWaitsFromQueue()
{
    // The front pair is the one being handled; its waits were marked before its handling.
    for (int i = 1; i < gNetQueueCount; ++i) {
        const int32_t handle = gNetQueue[size_t(i)].handle;
        auto it = queueFetchedAhead.find(handle);
        if (it == queueFetchedAhead.end()) {
            NetEventData event;
            if (!engine::ffnGetCallBackParams(handle, event.code, event.clientId, event.text))
                continue;
            it = queueFetchedAhead.emplace(handle, std::move(event)).first;
        }
        NetEventData& event = it->second;
        if (!event.waitsMarked) {
            netMarkWaits(event.code, event.clientId, event.text);
            event.waitsMarked = true;
        }
    }
}

bool netFetchEvent(int32_t handle, NetEventData& event)
{
    auto it = queueFetchedAhead.find(handle);
    if (it != queueFetchedAhead.end()) {
        event = std::move(it->second);
        queueFetchedAhead.erase(it);
        return true;
    }
    event = NetEventData{};
    return engine::ffnGetCallBackParams(handle, event.code, event.clientId, event.text);
}

void netSetQueueClock(std::function<double()> clock) { netQueueClock() = clock ? std::move(clock) : netMonotonicSeconds; }

void netClearQueue()
{
    gNetQueueCount = 0;
    queueFetchedAhead.clear();
}

} // namespace korva
