// A sharing peer (tests/net/peer/SharePeer) in its own process for a test: the test sends it a
// command line and waits, with a time limit, for its one-line answer; a peer that does not start
// or gives no answer fails the test.
#pragma once

#include "PeerLine.h"
#include "support/Patience.h"

#include <QString>

#include <gtest/gtest.h>

namespace korva::testing {

class PeerProcess {
public:
    explicit PeerProcess(const QString& name)
        : m_name(name)
        , m_peer(QStringLiteral(KORVA_SHARE_PEER), eventWaitMs)
    {
        EXPECT_TRUE(m_peer.started()) << name.toStdString() << " did not start: " << m_peer.processError().toStdString();
    }

    // Sends the line and answers the peer's answer ("ok ..." or "error ..."); "" when none came
    // within the time limit.
    QString ask(const QString& line, int timeoutMs = eventWaitMs)
    {
        if (!m_peer.started())
            return {};
        const QString answer = m_peer.ask(line, timeoutMs);
        if (!m_peer.answered())
            ADD_FAILURE() << m_name.toStdString() << " gave no answer to \"" << line.toStdString()
                          << (m_peer.running() ? "\"" : "\" and ended")
                          << "; its errors: " << m_peer.errors().toStdString();
        return answer;
    }

    // Ends the process at once, as a crash or a kill would.
    void kill() { m_peer.kill(eventWaitMs); }

    // What the peer wrote on its standard error so far (its messages).
    QString errors() { return m_peer.errors(); }

private:
    QString m_name;
    PeerLine m_peer;
};

} // namespace korva::testing
