// One libcurl transfer run on the window thread. Every transfer of the program joins one shared
// multi handle that a timer pumps, so window events go on while it runs; each has its own time
// limit, size limit and cancellation. The web and FTP code set their protocol's options on
// handle() and learn the end through the finished hook or by waiting.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

typedef void CURL; // as libcurl declares its easy handle

namespace korva {

enum class CurlOutcome {
    Idle,      // not started
    Running,
    Done,      // the protocol's request succeeded
    Failed,    // curlCode() and error() say why
    TooLarge,  // more bytes came than the byte limit allows
    Cancelled, // cancel() or the destructor ended it
};

class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer(); // cancels a running transfer
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const;

    // Set before start(). The address is given encoded.
    void setUrl(const QByteArray& url);
    void setByteLimit(qint64 bytes);
    // The whole transfer may take this long; 0 for no limit.
    void setTimeLimit(int seconds);
    // The transfer ends when no byte moved for this long.
    void setStallLimit(int seconds);
    // Where the received bytes go; by default they collect in body(). A sink answering false
    // ends the transfer as failed.
    void setSink(std::function<bool(const char* data, size_t size)> sink);
    // Called on the window thread when the transfer ends by itself (not after cancel()).
    void setFinishedHook(std::function<void()> hook);

    void start();
    void cancel();
    bool running() const;
    // Lets window events through until the transfer has ended; `tick` runs on every round.
    void wait(const std::function<void()>& tick = {});

    CurlOutcome outcome() const;
    int curlCode() const;         // libcurl's result number, 0 when done
    QString error() const;        // why it failed, for the log
    long responseCode() const;    // the protocol's last reply code (HTTP status, FTP reply)
    const QByteArray& body() const;
    // The share of the bytes moved, 0 to 1, as far as the sizes are known.
    double fractionDone() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// The number of transfers running, for tests that make sure nothing is left behind.
int curlRunningTransfers();

} // namespace korva
