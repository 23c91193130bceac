/*
 * Keeps the table of expected answers and holds a caller until its entry is marked or its time
 * runs out. A wait is added before its request goes out; netWaitFor then alternates between the
 * event queue and window events, while netMarkWaits puts an arriving text into each entry it
 * matches. Handling events can change the table in the middle of a wait, so entries are found by
 * id.
 */
#include "net/NetWaits.h"

#include "net/NetQueue.h"
#include "net/NetState.h"

#include <QCoreApplication>
#include <QTimer>

namespace korva {

namespace {

int netWaitIndex(int32_t waitId)
{
    for (size_t i = 0; i < gNetState.netWaits.size(); ++i)
        if (gNetState.netWaits[i].id == waitId)
            return int(i);
    return -1;
}

// How often a waiting loop looks again when no window event wakes it.
constexpr int netWaitWakeMs = 5;

} // namespace

int32_t netWaitAdd(int32_t eventCode, const QString& keyPrefix, int32_t clientId, int32_t timeoutMs)
{
    NetWait wait;
    wait.id = gNetState.netNextWaitId++;
    wait.eventCode = eventCode;
    wait.clientId = clientId;
    wait.keyPrefix = keyPrefix;
    wait.timeoutMs = float(timeoutMs);
    gNetState.netWaits.push_back(wait);
    return wait.id;
}

int16_t netWaitFor(int32_t waitId)
{
    int index = netWaitIndex(waitId);
    if (index < 0)
        return NetWaitResult::NoSuchWait;
    // The time runs from here, not from netWaitAdd, so sending the request does not use it up.
    const double start = netMonotonicSeconds();
    gNetState.netWaits[size_t(index)].startTime = start;
    QTimer wake;
    wake.start(netWaitWakeMs);
    for (;;) {
        // The queue first: an answer that came meanwhile is seen before the time is checked.
        if (netDraining())
            netMarkWaitsFromQueue();
        else
            netDrainQueue();
        // Events handled above may have added or removed waits, which shifts positions and
        // invalidates references; the index from before the loop cannot be kept.
        index = netWaitIndex(waitId);
        if (index < 0) // the table was emptied while events were handled
            return NetWaitResult::NoSuchWait;
        NetWait& wait = gNetState.netWaits[size_t(index)];
        if (wait.done) {
            gNetState.netLastAnswer = wait.answer;
            gNetState.netWaits.erase(gNetState.netWaits.begin() + index);
            return NetWaitResult::Done;
        }
        if ((netMonotonicSeconds() - start) * 1000.0 > double(wait.timeoutMs)) {
            gNetState.netWaits.erase(gNetState.netWaits.begin() + index);
            return NetWaitResult::TimedOut;
        }
        // This call sleeps until an event arrives; the wake timer supplies one, so the time-out is
        // still noticed when nothing else happens.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void netWaitDrop(int32_t waitId)
{
    const int index = netWaitIndex(waitId);
    if (index >= 0)
        gNetState.netWaits.erase(gNetState.netWaits.begin() + index);
}

bool netWaitMatches(const NetWait& wait, int32_t eventCode, int32_t clientId, const QString& text)
{
    if (wait.eventCode != eventCode || (wait.clientId != -1 && wait.clientId != clientId))
        return false;
    if (!text.startsWith(wait.keyPrefix))
        return false;
    // With the key "ACTR7" the character at index 5 decides: a digit there means a longer number
    // and no match, while a separator or the end of the text matches.
    const qsizetype keyLength = wait.keyPrefix.size();
    const bool keyEndsInNumber = keyLength > 0 && wait.keyPrefix.at(keyLength - 1).isDigit();
    return !keyEndsInNumber || text.size() == keyLength || !text.at(keyLength).isDigit();
}

void netMarkWaits(int32_t eventCode, int32_t clientId, const QString& text)
{
    for (NetWait& wait : gNetState.netWaits)
        if (!wait.done && netWaitMatches(wait, eventCode, clientId, text)) {
            // A completed wait is skipped from now on, so its first answer stays.
            wait.done = true;
            wait.answer = text;
        }
}

void netClearWaits() { gNetState.netWaits.clear(); }

} // namespace korva
