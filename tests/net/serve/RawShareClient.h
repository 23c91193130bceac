// A sharing client that speaks the wire protocol itself: it builds the frames, the login's
// salted proof and the engine's read requests byte by byte, as any program on the network could,
// so that the server's checks are tested against what a peer may send rather than what the
// program's own client happens to send. The server runs in this process: waiting runs its socket
// events and works off the program's sharing queue.
#pragma once

#include "base/Product.h"
#include "net/NetQueue.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <optional>

namespace korva::testing {

// Runs the program's events (its sockets, the sharing queue) until done() or the time limit,
// which is generous: it only ends a test that would otherwise hang.
inline bool pumpUntil(const std::function<bool()>& done, int ms = eventWaitMs)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        netDrainQueue();
    }
    return true;
}

class RawShareClient {
public:
    // Wire constants: frame channels and request operations.
    enum Channel : uint8_t { Welcome = 0, Text = 1, Request = 2, Reply = 3 };
    enum Operation : uint8_t {
        ReadElement = 1, ReadRecord = 2, ReadRecords = 3, ElementKind = 4, RecordFolder = 5, FileOpen = 9,
        FileChunk = 10, StoreBegin = 11, StoreChunk = 12, StoreEnd = 13, DeleteFile = 14, Layout = 15 };
    enum Status : int { NoReply = -1, Done = 0, Refused = 1, Failed = 2 };
    struct Answer {
        int status = NoReply;
        QByteArray bytes;
    };

    // From the given loopback address (127.0.0.2 is another peer than 127.0.0.1).
    explicit RawShareClient(quint16 port, const QHostAddress& from = QHostAddress::LocalHost)
    {
        m_socket.bind(from);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }

    // The server's welcome frame came ("lev0").
    bool welcomed()
    {
        return pumpUntil([this] { return !m_welcome.isEmpty() || cutOff(); }) && m_welcome == "lev0";
    }
    // The server closed the connection.
    bool cutOff()
    {
        readFrames();
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }
    bool waitCutOff() { return pumpUntil([this] { return cutOff(); }); }

    static QByteArray le32(uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
    static QByteArray le64(int64_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); }
    static QByteArray le16(int16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); }

    void sendFrame(uint8_t channel, const QByteArray& payload)
    {
        m_socket.write(le32(uint32_t(payload.size() + 1)) + char(channel) + payload);
        m_socket.flush();
    }
    void send(const QString& command, const QStringList& fields)
    {
        sendFrame(Text, (command + fields.join(QChar(8))).toUtf8());
    }
    // The fields of the next message that begins with the command; nothing when none came.
    std::optional<QStringList> message(const QString& command)
    {
        std::optional<QStringList> fields;
        pumpUntil([&] {
            readFrames();
            while (!m_texts.empty()) {
                const QString text = m_texts.front();
                m_texts.pop_front();
                if (text.startsWith(command)) {
                    fields = text.mid(command.size()).split(QChar(8));
                    return true;
                }
            }
            return cutOff();
        });
        return fields;
    }
    // Messages beginning with the command that came so far, after the program's events ran.
    QStringList arrived(const QString& command)
    {
        pumpUntil([] { return false; }, 300);
        readFrames();
        QStringList found;
        for (const QString& text : m_texts)
            if (text.startsWith(command))
                found << text;
        return found;
    }

    // The whole login; the last CCRE answer's fields (empty when none came). The client's
    // key is made from the password unless saltedPassword is given (a key taken from elsewhere).
    QStringList logIn(const QString& name, const QString& password, const QByteArray& saltedPassword = {})
    {
        const QString clientNonce = QString::fromLatin1(randomBytes(18).toBase64());
        send(QStringLiteral("CINF"), { QStringLiteral("basic"), productBuildLabel(), QStringLiteral("201"), name, clientNonce });
        const QStringList challenge = message(QStringLiteral("CCRE")).value_or(QStringList());
        if (challenge.value(0) != QLatin1String("challenge"))
            return challenge;
        const QString salt = challenge.value(1);
        const int iterations = challenge.value(2).toInt();
        const QString nonce = challenge.value(3);
        const QByteArray salted = !saltedPassword.isEmpty() ? saltedPassword
            : QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toLower().toUtf8(),
                  QByteArray::fromBase64(salt.toLatin1()), iterations, 32);
        const QByteArray authMessage
            = (name + u',' + clientNonce + u',' + salt + u',' + QString::number(iterations) + u',' + nonce).toUtf8();
        const QByteArray clientKey = hmac(salted, "Client Key");
        const QByteArray signature = hmac(QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256), authMessage);
        QByteArray proof = clientKey;
        for (qsizetype i = 0; i < proof.size(); ++i)
            proof[i] = char(proof[i] ^ signature[i]);
        send(QStringLiteral("CINF"), { QStringLiteral("proof"), nonce, QString::fromLatin1(proof.toBase64()) });
        return message(QStringLiteral("CCRE")).value_or(QStringList());
    }

    // One request and its reply.
    Answer request(uint8_t operation, const QByteArray& arguments)
    {
        const uint32_t sequence = ++m_sequence;
        sendFrame(Request, le32(sequence) + char(operation) + arguments);
        Answer answer;
        pumpUntil([&] {
            readFrames();
            for (auto it = m_replies.begin(); it != m_replies.end(); ++it) {
                uint32_t got = 0;
                std::memcpy(&got, it->constData(), 4);
                if (got == sequence) {
                    answer.status = uint8_t(it->at(4));
                    answer.bytes = it->mid(5);
                    m_replies.erase(it);
                    return true;
                }
            }
            return cutOff();
        });
        return answer;
    }
    Answer request(uint8_t operation, int32_t id) { return request(operation, le32(uint32_t(id))); }

private:
    static QByteArray hmac(const QByteArray& key, const QByteArray& message)
    {
        return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
    }
    static QByteArray randomBytes(int count)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        return bytes;
    }
    void readFrames()
    {
        m_buffer.append(m_socket.readAll());
        while (m_buffer.size() >= 5) {
            uint32_t length = 0;
            std::memcpy(&length, m_buffer.constData(), 4);
            if (m_buffer.size() < qsizetype(4 + length))
                return;
            const auto channel = uint8_t(m_buffer[4]);
            const QByteArray payload = m_buffer.mid(5, qsizetype(length) - 1);
            m_buffer.remove(0, qsizetype(4 + length));
            if (channel == Welcome)
                m_welcome = payload;
            else if (channel == Text)
                m_texts.push_back(QString::fromUtf8(payload));
            else if (channel == Reply && payload.size() >= 5)
                m_replies.push_back(payload);
        }
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QByteArray m_welcome;
    std::deque<QString> m_texts;
    std::deque<QByteArray> m_replies;
    uint32_t m_sequence = 0;
};

} // namespace korva::testing
