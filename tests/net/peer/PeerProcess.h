// A sharing peer (tests/net/peer/SharePeer) in its own process: the test sends it a command
// line and waits, with a time limit, for its one-line answer. The process is killed when the
// object goes.
#pragma once

#include "support/Patience.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace korva::testing {

class PeerProcess {
public:
    explicit PeerProcess(const QString& name)
        : m_name(name)
    {
        m_process.setProgram(QStringLiteral(KORVA_SHARE_PEER));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        m_started = m_process.waitForStarted(eventWaitMs);
        EXPECT_TRUE(m_started) << name.toStdString() << " did not start: " << m_process.errorString().toStdString();
    }
    ~PeerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Sends the line and answers the peer's answer ("ok ..." or "error ..."); "" when none came
    // within the time limit.
    QString ask(const QString& line, int timeoutMs = eventWaitMs)
    {
        if (!m_started)
            return {};
        m_process.write(line.toUtf8() + '\n');
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine()) {
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0 || m_process.state() == QProcess::NotRunning) {
                ADD_FAILURE() << m_name.toStdString() << " gave no answer to \"" << line.toStdString()
                              << (m_process.state() == QProcess::NotRunning ? "\" and ended" : "\"")
                              << "; its errors: " << m_process.readAllStandardError().toStdString();
                return {};
            }
            m_process.waitForReadyRead(std::min(left, 100));
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    // Ends the process at once, as a crash or a kill would.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(eventWaitMs);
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
    QString m_name;
    QProcess m_process;
    bool m_started = false;
};

} // namespace korva::testing
