// A copy of the program in a process of its own, driven by command lines (the sharing peer of
// the tests), for the benchmarks of a server and its clients over the network.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

namespace korva::bench {

class Peer {
public:
    explicit Peer(const QString& program)
    {
        m_process.setProgram(program);
        m_process.start();
        m_process.waitForStarted(10000);
    }
    ~Peer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Written at once: a command left in the process's buffer would wait until this copy next
    // waits for that peer, and the peers would work one after another.
    void send(const QString& line)
    {
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten(10000);
    }
    // The next answer line; "" when none came within the time limit.
    QString answer(int timeoutMs = 120000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(100);
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }
    QString ask(const QString& line, int timeoutMs = 120000)
    {
        send(line);
        return answer(timeoutMs);
    }

private:
    QProcess m_process;
};

} // namespace korva::bench
