/*
 * Runs libcurl transfers from the event loop, so that the window thread need not block. Each
 * CurlTransfer owns a State with one easy handle; start() hands it to the single CurlMulti, whose
 * timer calls pump() to drive the running transfers and record how each ended. While driven,
 * libcurl calls curlReceive and curlProgress, which reach their transfer through the State pointer
 * registered as user data. That State must therefore stay at its address until the easy handle is
 * cleaned up. Nothing advances unless events are processed, which wait() does for callers that
 * need the result at once.
 */
#include "net/CurlTransfer.h"

#include "common/EventWait.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

namespace korva {

struct CurlTransfer::State {
    CURL* easy = nullptr;
    CurlOutcome outcome = CurlOutcome::Idle;
    int code = 0;
    long responseCode = 0;
    // libcurl writes its message here during a transfer, so the buffer must live as long as the
    // easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray url;
    QByteArray body;
    // A negative value means no limit in curlReceive.
    qint64 byteLimit = -1;
    qint64 received = 0;
    // Tells a stop at the byte limit from a sink's refusal, since curlReceive answers 0 for both.
    bool tooLarge = false;
    double fraction = 0;
    std::function<bool(const char*, size_t)> sink;
    std::function<void()> finished;
};

namespace {

// How often the shared multi handle is driven while transfers run. Short enough that a small
// page comes at once, long enough not to keep the processor busy during a long wait.
constexpr int curlPumpIntervalMs = 10;

// Answering fewer bytes than were offered makes libcurl end the transfer with a write error. With
// a limit of 1000 and 900 bytes received, a block of 200 brings the count to 1100, so the whole
// block is dropped and the transfer stops.
size_t curlReceive(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<CurlTransfer::State*>(user);
    const size_t bytes = size * count;
    state->received += qint64(bytes);
    if (state->byteLimit >= 0 && state->received > state->byteLimit) {
        state->tooLarge = true;
        return 0;
    }
    // With a sink set, body() stays empty, as the data goes to the sink alone.
    if (state->sink)
        return state->sink(data, bytes) ? bytes : 0;
    state->body.append(data, qsizetype(bytes));
    return bytes;
}

int curlProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    auto* state = static_cast<CurlTransfer::State*>(user);
    const curl_off_t total = downTotal + upTotal;
    // While no size is known the total is 0 and the last fraction stands; 50 bytes of 200 give
    // 0.25.
    if (total > 0)
        state->fraction = double(downNow + upNow) / double(total);
    return 0;
}

// The multi handle all transfers join, and the timer that drives it on the window thread.
class CurlMulti {
public:
    static CurlMulti& instance()
    {
        static CurlMulti multi;
        return multi;
    }

    void add(CurlTransfer::State* state)
    {
        curl_multi_add_handle(m_multi, state->easy);
        m_running.insert(state->easy, state);
        if (!m_timer) {
            // Owned by the application, so it goes with it at the end of the run.
            m_timer = new QTimer(QCoreApplication::instance());
            m_timer->setInterval(curlPumpIntervalMs);
            QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { pump(); });
        }
        m_timer->start();
    }

    void remove(CurlTransfer::State* state)
    {
        // Only a handle still in the table is taken out of the multi handle, so removing a state
        // twice does no harm.
        if (m_running.remove(state->easy) > 0)
            curl_multi_remove_handle(m_multi, state->easy);
        if (m_running.isEmpty() && m_timer)
            m_timer->stop();
    }

    int runningCount() const { return int(m_running.size()); }

private:
    CurlMulti()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
    }

    void pump()
    {
        // A sink or finished hook that processes events can let the timer fire inside this call.
        // The nested call turns back, because libcurl forbids driving the multi handle from its
        // own callbacks.
        if (m_pumping)
            return;
        m_pumping = true;
        int stillRunning = 0;
        curl_multi_perform(m_multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CurlTransfer::State* state = m_running.value(message->easy_handle);
            if (!state)
                continue;
            // The result is copied first, because the message does not outlive the removal of its
            // handle.
            const CURLcode code = message->data.result;
            // Removed before the outcome is set and the hook runs, so a hook that destroys the
            // transfer leaves no entry behind in the table.
            remove(state);
            state->code = int(code);
            curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &state->responseCode);
            // A size announced beforehand ends in CURLE_FILESIZE_EXCEEDED; one found out while
            // receiving ends as a write error, which only the flag marks as too large.
            if (state->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                state->outcome = CurlOutcome::TooLarge;
            else
                state->outcome = code == CURLE_OK ? CurlOutcome::Done : CurlOutcome::Failed;
            // The hook may end the transfer object; nothing of the state is used after it.
            if (state->finished)
                state->finished();
        }
        m_pumping = false;
    }

    CURLM* m_multi = nullptr;
    // Becomes null when the application deletes the timer, so a later remove() does not touch a
    // deleted object.
    QPointer<QTimer> m_timer;
    QHash<CURL*, CurlTransfer::State*> m_running;
    bool m_pumping = false;
};

} // namespace

CurlTransfer::CurlTransfer()
    : m_state(std::make_unique<State>())
{
    CurlMulti::instance(); // initialises libcurl before the first easy handle
    m_state->easy = curl_easy_init();
    CURL* easy = m_state->easy;
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_state->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, curlReceive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, m_state.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, curlProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, m_state.get());
    // libcurl calls the progress function only when this option is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
}

CurlTransfer::~CurlTransfer()
{
    // The easy handle must leave the multi handle before it is cleaned up.
    cancel();
    curl_easy_cleanup(m_state->easy);
}

CURL* CurlTransfer::handle() const { return m_state->easy; }

void CurlTransfer::setUrl(const QByteArray& url)
{
    m_state->url = url; // libcurl copies it too; kept for the transfer's life all the same
    curl_easy_setopt(m_state->easy, CURLOPT_URL, m_state->url.constData());
}

void CurlTransfer::setByteLimit(qint64 bytes)
{
    m_state->byteLimit = bytes;
    curl_easy_setopt(m_state->easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(bytes));
}

void CurlTransfer::setTimeLimit(int seconds) { curl_easy_setopt(m_state->easy, CURLOPT_TIMEOUT, long(seconds)); }

void CurlTransfer::setStallLimit(int seconds)
{
    // Together these end a transfer that stays below one byte per second for the given number of
    // seconds.
    curl_easy_setopt(m_state->easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_state->easy, CURLOPT_LOW_SPEED_TIME, long(seconds));
}

void CurlTransfer::setSink(std::function<bool(const char*, size_t)> sink) { m_state->sink = std::move(sink); }

void CurlTransfer::setFinishedHook(std::function<void()> hook) { m_state->finished = std::move(hook); }

void CurlTransfer::start()
{
    Q_ASSERT(m_state->outcome != CurlOutcome::Running);
    m_state->outcome = CurlOutcome::Running;
    // Cleared so that error() cannot show the text of an earlier run.
    m_state->errorBuffer[0] = 0;
    CurlMulti::instance().add(m_state.get());
}

// Ends a running transfer at once without calling the finished hook; in any other state the
// outcome already recorded is kept.
void CurlTransfer::cancel()
{
    if (m_state->outcome != CurlOutcome::Running)
        return;
    CurlMulti::instance().remove(m_state.get());
    m_state->outcome = CurlOutcome::Cancelled;
}

bool CurlTransfer::running() const { return m_state->outcome == CurlOutcome::Running; }

// Processing events lets the pump timer fire, which is what ends the loop. The tick may call
// cancel(), and the loop then stops after the current round.
void CurlTransfer::wait(const std::function<void()>& tick)
{
    while (running()) {
        if (tick)
            tick();
        runEventsFor(curlPumpIntervalMs * 2);
    }
}

CurlOutcome CurlTransfer::outcome() const { return m_state->outcome; }

int CurlTransfer::curlCode() const { return m_state->code; }

QString CurlTransfer::error() const
{
    switch (m_state->outcome) {
    case CurlOutcome::TooLarge:
        return QStringLiteral("more than %1 bytes").arg(m_state->byteLimit);
    case CurlOutcome::Cancelled:
        return QStringLiteral("cancelled");
    case CurlOutcome::Failed: {
        // libcurl may leave the buffer empty, in which case the general text for the code is used.
        const QString detail = QString::fromUtf8(m_state->errorBuffer).trimmed();
        return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(m_state->code))) : detail;
    }
    default:
        return {};
    }
}

long CurlTransfer::responseCode() const { return m_state->responseCode; }

const QByteArray& CurlTransfer::body() const { return m_state->body; }

double CurlTransfer::fractionDone() const { return m_state->fraction; }

int curlRunningTransfers() { return CurlMulti::instance().runningCount(); }

} // namespace korva
