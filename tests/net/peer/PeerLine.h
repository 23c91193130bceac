// A sharing peer (tests/net/peer/SharePeer) in a process of its own, driven by command lines:
// each line sent is answered by one line. What the multi-process tests and the network
// benchmarks share; the process is killed when the object goes.
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

#include <algorithm>

namespace korva::testing {

class PeerLine {
public:
    explicit PeerLine(const QString& program, int startMs = 10000)
    {
        m_process.setProgram(program);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        m_started = m_process.waitForStarted(startMs);
    }
    ~PeerLine()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PeerLine(const PeerLine&) = delete;
    PeerLine& operator=(const PeerLine&) = delete;

    bool started() const { return m_started; }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString processError() const { return m_process.errorString(); }

    // Sends the line, written at once: a command left in this process's buffer would wait until
    // it next waits for that peer, and the peers would work one after another.
    void send(const QString& line, int timeoutMs = 120000)
    {
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten(timeoutMs);
    }
    // The peer's next answer; "" and answered() false when none came within the time limit.
    QString answer(int timeoutMs = 120000)
    {
        m_answered = false;
        const QDeadlineTimer deadline(timeoutMs);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || !running())
                return {};
            m_process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
        }
        m_answered = true;
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString ask(const QString& line, int timeoutMs = 120000)
    {
        m_answered = false;
        if (!m_started)
            return {};
        send(line, timeoutMs);
        return answer(timeoutMs);
    }
    // Whether the last answer asked for came.
    bool answered() const { return m_answered; }

    // Ends the process at once, as a crash or a kill would.
    void kill(int waitMs)
    {
        m_process.kill();
        m_process.waitForFinished(waitMs);
    }

    // What the peer wrote on its standard error so far (its messages). The peer writes them
    // before its answer, so what came before the last answer is in the pipe: it is taken up
    // without waiting.
    QString errors()
    {
        m_process.setReadChannel(QProcess::StandardError);
        while (m_process.waitForReadyRead(0)) { }
        m_process.setReadChannel(QProcess::StandardOutput);
        return QString::fromUtf8(m_process.readAllStandardError());
    }

private:
    QProcess m_process;
    bool m_started = false;
    bool m_answered = false;
};

} // namespace korva::testing
