// What the program hands to its sharing peers, taken in place of the engine: every message with
// its destination, oldest first. A server's clients are whatever gNetClients holds; a client's
// server answers through an answerer of the test, whose answer reaches the waits as the
// server's message would; a request it leaves unanswered fails as one to a server that is gone,
// and a message that waits for nothing is taken unless the connection was broken.
#pragma once

#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "platform/engine/Network.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace korva::testing {

class SentMessages {
public:
    // The whole text of the server's answer to a message sent to it; "" for none.
    using Answerer = std::function<QString(const QString& sent)>;

    explicit SentMessages(Answerer answerer = {})
        : m_answerer(std::move(answerer))
    {
        netSetTransmitHook([this](int32_t destination, const QString& text) { return take(destination, text); });
    }
    ~SentMessages()
    {
        netSetTransmitHook({});
        if (m_listening)
            gNetState.netClients.clear();
    }
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;

    // Command and payload of every message, oldest first.
    const QStringList& texts() const { return m_texts; }
    // The destination of each message: netServerDestination or a client id.
    const std::vector<int32_t>& destinations() const { return m_destinations; }
    // The messages that went to one destination, oldest first.
    QStringList textsTo(int32_t destination) const
    {
        QStringList to;
        for (size_t i = 0; i < m_destinations.size(); ++i)
            if (m_destinations[i] == destination)
                to << m_texts[qsizetype(i)];
        return to;
    }
    // From now on the server cannot be reached: every message to it fails.
    void breakConnection() { m_broken = true; }
    void clear()
    {
        m_texts.clear();
        m_destinations.clear();
    }

    // A server with one client listening (id 1, logged in as the first user), so that what
    // goes to the other clients goes somewhere; it leaves with this object.
    void listen()
    {
        NetClient client;
        client.id = 1;
        client.userIndex = 0;
        gNetState.netClients = {client};
        m_listening = true;
    }

    // A server that consents to every edit ("rec_change_begin" with a sequence number).
    static QString consentToEdits(const QString& sent)
    {
        const qsizetype dash = sent.lastIndexOf(QStringLiteral(" -"));
        if (!sent.startsWith(QStringLiteral("DBCHrec_change_begin")) || dash < 0)
            return {};
        return QString(QStringLiteral("DRES") + sent.mid(dash + 2)).leftJustified(12, u' ');
    }

private:
    int32_t take(int32_t destination, const QString& text)
    {
        m_texts.append(text);
        m_destinations.push_back(destination);
        if (destination != netServerDestination)
            return 0;
        if (m_broken)
            return 1;
        const QString answer = m_answerer ? m_answerer(text) : QString();
        if (answer.isEmpty())
            return awaitsAnswer() ? 1 : 0;
        netMarkWaits(engine::NetEvent::Message, 0, answer);
        return 0;
    }

    static bool awaitsAnswer()
    {
        for (const NetWait& wait : gNetState.netWaits)
            if (!wait.done)
                return true;
        return false;
    }

    Answerer m_answerer;
    bool m_broken = false;
    bool m_listening = false;
    QStringList m_texts;
    std::vector<int32_t> m_destinations;
};

} // namespace korva::testing
