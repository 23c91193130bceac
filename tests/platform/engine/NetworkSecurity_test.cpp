// The network layer against peers that are not what they should be: TLS servers a client must
// not trust, and frames that are no frames of ours. None of them may crash the engine, change the
// served file or keep the server from serving its other clients.
#include "NetworkFixture.h"
#include "support/Patience.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstring>

namespace korva::engine::testing {
namespace {

// Ports of this test program: 21100..21199 (the other network tests use 21101..21149).
constexpr int32_t portTls = 21150;
constexpr int32_t portUntrusted = 21151;
constexpr int32_t portFuzz = 21152;
constexpr int32_t portBadServer = 21153;
constexpr int32_t portFlood = 21154;
constexpr int32_t portShed = 21155;
constexpr int32_t portTlsBound = 21156;

// A throwaway certificate for 127.0.0.1 made by openssl: answers the paths of the certificate
// and the key (empty when openssl failed).
std::pair<QString, QString> makeCertificate(const QString& name)
{
    const QString cert = korva::testing::tempPath(name + QStringLiteral(".crt"));
    const QString key = korva::testing::tempPath(name + QStringLiteral(".key"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=korva test"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(korva::testing::eventWaitMs) || openssl.exitCode() != 0)
        return {};
    return {cert, key};
}

QByteArray rawFrame(uint32_t length, uint8_t channel, const QByteArray& payload)
{
    QByteArray out(reinterpret_cast<const char*>(&length), 4);
    out.append(char(channel));
    out.append(payload);
    return out;
}

QByteArray request(uint8_t operation, const QByteArray& arguments)
{
    QByteArray payload("\x07\x00\x00\x00", 4); // sequence 7
    payload.append(char(operation));
    payload.append(arguments);
    return rawFrame(uint32_t(payload.size() + 1), 2, payload);
}

QByteArray le32(int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

TEST_F(NetworkTest, OverTlsAClientReadsFromAServerItTrusts)
{
    const auto [cert, key] = makeCertificate(QStringLiteral("server"));
    ASSERT_FALSE(cert.isEmpty()) << "openssl could not make a certificate";
    const int32_t element = createElement(QByteArray("\x01\x00\x00\x40" "secret", 10));
    int32_t error = -1;
    ffnSetServerCertificate(cert, korva::testing::tempPath(QStringLiteral("missing.key")), error);
    EXPECT_EQ(error, 1);
    ffnSetServerCertificate(cert, key, error);
    ASSERT_EQ(error, 0) << lastError().toStdString();
    ASSERT_EQ(share(portTls), 0);
    EXPECT_TRUE(first(NetEvent::SharingStarted).text.endsWith(QStringLiteral("(TLS)")));

    ffnSetClientTls(true, cert);
    const int32_t id = connectClient(portTls);
    ASSERT_GT(id, 0) << "events: " << codes().size();
    ffnSetAccessLevel(id, 1, 0, 0);
    EXPECT_EQ(readElement(element), QByteArray("\x01\x00\x00\x40" "secret", 10));
    ffnToServer(QStringLiteral("over TLS"), error);
    ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::Message); }));
    EXPECT_EQ(first(NetEvent::Message).text, QStringLiteral("over TLS"));
}

TEST_F(NetworkTest, AClientRefusesATlsServerItDoesNotTrust)
{
    const auto [cert, key] = makeCertificate(QStringLiteral("server"));
    const auto [otherCert, otherKey] = makeCertificate(QStringLiteral("other"));
    ASSERT_FALSE(cert.isEmpty() || otherCert.isEmpty());
    int32_t error = -1;
    ffnSetServerCertificate(cert, key, error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(share(portUntrusted), 0);

    for (const QString& trust : {QString(), otherCert}) {
        SCOPED_TRACE(trust.isEmpty() ? "the system's authorities only" : "another certificate");
        events.clear();
        ffnSetClientTls(true, trust);
        client.makeCurrent();
        ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), portUntrusted, error);
        ASSERT_EQ(error, 0);
        ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::ConnectionEnded); }));
        EXPECT_EQ(codes(), (std::vector<int32_t>{NetEvent::NetworkError, NetEvent::ConnectionEnded}));
        EXPECT_FALSE(isFileOpen());
    }
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(seen(NetEvent::ClientConnected)) << "a failed handshake makes no client";
}

TEST_F(NetworkTest, AClientCutsOffAServerThatSendsWhatIsNoFrame)
{
    QTcpServer bad;
    ASSERT_TRUE(bad.listen(QHostAddress::LocalHost, portBadServer));
    const QByteArray cases[] = {
        rawFrame(0, 1, {}),
        rawFrame(uint32_t(maxFrameBytes + 1), 1, {}),
        rawFrame(3, 9, "ab"),
        rawFrame(5, 2, QByteArray("\x01\x00\x00\x00", 4)), // a request, which only clients send
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        events.clear();
        client.makeCurrent();
        int32_t error = -1;
        ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), portBadServer, error);
        ASSERT_TRUE(waitUntil([&] { return bad.hasPendingConnections(); }));
        std::unique_ptr<QTcpSocket> peer(bad.nextPendingConnection());
        peer->write(rawFrame(5, 0, "lev0") + bytes);
        peer->flush();
        ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::ConnectionEnded); }));
        EXPECT_EQ(codes(), (std::vector<int32_t>{NetEvent::ConnectionStands, NetEvent::NetworkError,
                                                 NetEvent::ConnectionEnded}));
    }
}

// The served file's every element, to see that nothing changed.
QList<QByteArray> everyElement()
{
    int32_t n = 0;
    ffProGetElN(n);
    QList<QByteArray> out;
    for (int32_t id = 1; id < n; ++id)
        out << readElement(id);
    return out;
}

TEST_F(NetworkTest, FramesThatAreNoFramesOfOursCutThePeerOffAndChangeNothing)
{
    const int32_t element = createElement(QByteArray("\x01\x00\x00\x40" "kept", 8));
    const int32_t record = createRecord(5, 4, {{10, "kept"}});
    int32_t file = 0;
    const QString source = korva::testing::tempPath(QStringLiteral("f.txt"));
    ASSERT_TRUE(korva::testing::writeTestFile(source, "stored"));
    ffOutFile(file, source);
    const QList<QByteArray> before = everyElement();
    ASSERT_EQ(share(portFuzz), 0);
    ffnSetFileCheck([](int32_t, int32_t, int32_t) { return false; });
    const int32_t good = connectClient(portFuzz);
    ASSERT_GT(good, 0);
    ffnSetAccessLevel(good, 1, 0, 0);

    auto count = [&](int32_t code) {
        return std::count_if(events.begin(), events.end(), [&](const NetEventSeen& e) { return e.code == code; });
    };
    // Sends bytes from a fresh connection; answers whether the server cut it off within ms.
    auto send = [&](const QByteArray& bytes, int ms) {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, portFuzz);
        if (!peer.waitForConnected(korva::testing::eventWaitMs))
            return false;
        peer.write(bytes);
        peer.flush();
        const bool cut = waitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }, ms);
        peer.abort();
        return cut;
    };

    EXPECT_TRUE(send(rawFrame(uint32_t(maxLoginFrameBytes + 1), 1, {}), korva::testing::eventWaitMs))
        << "before its login a client sends no more than a login needs";
    EXPECT_FALSE(send(rawFrame(uint32_t(maxLoginFrameBytes), 1, {}), 200));

    // From here on every peer gets level 1, so that its requests reach the engine; no file
    // operation is allowed.
    ffnSetCallBack([this](int32_t handle, int32_t) {
        NetEventSeen e;
        ASSERT_TRUE(ffnGetCallBackParams(handle, e.code, e.clientId, e.text));
        if (e.code == NetEvent::ClientConnected)
            ffnSetAccessLevel(e.clientId, 1, 0, 0);
        events.push_back(e);
    });
    const struct {
        const char* what;
        QByteArray bytes;
    } malformed[] = {
        {"length 0", rawFrame(0, 1, {})},
        {"longer than any frame", rawFrame(uint32_t(maxFrameBytes + 1), 2, {})},
        {"length near 4 GiB", rawFrame(0xFFFFFFFFu, 1, {})},
        {"unknown channel", rawFrame(2, 200, "x")},
        {"a welcome from a client", rawFrame(5, 0, "lev0")},
        {"a reply from a client", rawFrame(6, 3, QByteArray("\x01\x00\x00\x00\x00", 5))},
        {"a request too short for its head", rawFrame(3, 2, "ab")},
        {"an unknown operation", request(99, le32(1))},
        {"an element id cut short", request(1, "\x01\x00")},
        {"a record count that does not match its ids", request(3, le32(5) + le32(1))},
        {"a negative record count", request(3, le32(-1))},
    };
    for (const auto& m : malformed) {
        SCOPED_TRACE(m.what);
        EXPECT_TRUE(send(m.bytes, korva::testing::eventWaitMs));
    }

    // Random bytes and valid requests with random damage.
    const QByteArray valid[] = {
        request(1, le32(element)),
        request(2, le32(record)),
        request(3, le32(2) + le32(record) + le32(element)),
        request(9, le32(file)),
        request(10, QByteArray(8, '\0')),
        request(11, QByteArray("\x01\x00", 2) + le32(0) + QByteArray("\x04\0\0\0\0\0\0\0", 8)),
        request(12, "data"),
        request(13, {}),
        request(14, le32(file)),
        request(15, le32(element)),
        rawFrame(5, 1, "CINF"),
    };
    QRandomGenerator random(20261218);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        if (round % 3 == 0) {
            bytes.resize(random.bounded(1, 64));
            for (char& c : bytes)
                c = char(random.bounded(256));
        } else {
            bytes = valid[random.bounded(int(std::size(valid)))];
            for (int flips = random.bounded(1, 4); flips > 0; --flips)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            if (random.bounded(4) == 0)
                bytes.truncate(random.bounded(int(bytes.size())));
        }
        send(bytes, 20);
    }
    ASSERT_TRUE(waitUntil([&] { return count(NetEvent::ClientDisconnected) == count(NetEvent::ClientConnected) - 1; }));

    // The good client is still served, and the file is as it was.
    EXPECT_EQ(readElement(element), QByteArray("\x01\x00\x00\x40" "kept", 8));
    server.makeCurrent();
    EXPECT_EQ(everyElement(), before);
}

// Connections nobody logs in to hold little on the server: only a few at once (a new one sheds
// the one idle longest), a few frames each and only until their deadline; a connection given
// level 1 no longer counts.
TEST_F(NetworkTest, ConnectionsNotLoggedInAreFewShortAndShortLived)
{
    ASSERT_EQ(share(portFlood), 0);
    ffnSetLoginLimits({2, 3, 60000});
    auto connected = [&] {
        return std::count_if(events.begin(), events.end(), [](const NetEventSeen& e) { return e.code == NetEvent::ClientConnected; });
    };
    auto open = [](QTcpSocket& socket) {
        socket.connectToHost(QHostAddress::LocalHost, portFlood);
        return socket.waitForConnected(korva::testing::eventWaitMs);
    };
    auto cut = [](QTcpSocket& socket) {
        return waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 20000);
    };
    QTcpSocket first;
    QTcpSocket second;
    QTcpSocket third;
    ASSERT_TRUE(open(first) && open(second));
    ASSERT_TRUE(waitUntil([&] { return connected() == 2; }, 20000));
    ASSERT_TRUE(open(third));
    EXPECT_TRUE(cut(first)) << "a third connection sheds the one idle longest";
    ASSERT_TRUE(waitUntil([&] { return connected() == 3; }, 20000));

    // Three frames before the login are taken, the fourth cuts the connection off.
    for (int i = 0; i < 3; ++i)
        second.write(rawFrame(2, 1, "x"));
    second.flush();
    ASSERT_TRUE(waitUntil([&] {
        return std::count_if(events.begin(), events.end(), [](const NetEventSeen& e) { return e.code == NetEvent::Message; }) == 3;
    }, 20000));
    EXPECT_EQ(second.state(), QAbstractSocket::ConnectedState);
    second.write(rawFrame(2, 1, "x"));
    second.flush();
    EXPECT_TRUE(cut(second));

    // The third one logs in: from then on it neither counts nor has a deadline.
    int32_t thirdId = 0;
    for (const auto& e : events)
        if (e.code == NetEvent::ClientConnected)
            thirdId = e.clientId;
    ffnSetAccessLevel(thirdId, 1, 0, 0);
    ffnSetLoginLimits({1, 3, 200});
    QTcpSocket late;
    ASSERT_TRUE(open(late));
    ASSERT_TRUE(waitUntil([&] { return connected() == 4; }, 20000)) << "only the late one is not logged in";
    EXPECT_TRUE(cut(late)) << "its deadline passed";
    for (int i = 0; i < 5; ++i)
        third.write(rawFrame(2, 1, "x"));
    third.flush();
    waitUntil([] { return false; }, 400);
    EXPECT_EQ(third.state(), QAbstractSocket::ConnectedState);
}

// Making room sheds, from the new connection's own address first, the connection idle longest
// that took no login step; when all took one, the new connection goes.
TEST_F(NetworkTest, ANewConnectionShedsTheIdlestWithoutALoginStepFirstFromItsOwnAddress)
{
    ASSERT_EQ(share(portShed), 0);
    ffnSetLoginLimits({3, 16, 60000, 2});
    std::vector<int32_t> ids;
    auto open = [&](QTcpSocket& socket, const char* from) {
        socket.bind(QHostAddress(QString::fromLatin1(from)));
        socket.connectToHost(QHostAddress::LocalHost, portShed);
        const size_t before = ids.size();
        const bool stands = socket.waitForConnected(korva::testing::eventWaitMs) && waitUntil([&] {
            ids.clear();
            for (const auto& e : events)
                if (e.code == NetEvent::ClientConnected)
                    ids.push_back(e.clientId);
            return ids.size() > before;
        }, 20000);
        return stands ? ids.back() : 0;
    };
    auto cut = [](QTcpSocket& socket) {
        return waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 20000);
    };
    QTcpSocket a, b, c, d, e, f;
    const int32_t aId = open(a, "127.0.0.1");
    ASSERT_GT(aId, 0);
    ffnNoteLoginStep(aId);
    ASSERT_GT(open(b, "127.0.0.1"), 0);
    ASSERT_GT(open(c, "127.0.0.1"), 0);
    EXPECT_TRUE(cut(b)) << "two of one address: the idle one without a step goes";
    const int32_t dId = open(d, "127.0.0.2");
    ASSERT_GT(dId, 0);
    ffnNoteLoginStep(dId);
    EXPECT_EQ(ffnClientAddress(dId), QStringLiteral("127.0.0.2"));
    const int32_t eId = open(e, "127.0.0.2");
    ASSERT_GT(eId, 0);
    EXPECT_TRUE(cut(c)) << "three in all: the idlest without a step of any address goes";
    ffnNoteLoginStep(eId);
    f.bind(QHostAddress(QStringLiteral("127.0.0.3")));
    f.connectToHost(QHostAddress::LocalHost, portShed);
    EXPECT_TRUE(cut(f)) << "every waiting one took a step";
    for (QTcpSocket* kept : {&a, &d, &e})
        EXPECT_EQ(kept->state(), QAbstractSocket::ConnectedState);
}

// A connection still in its TLS handshake counts against the bound like any other: the oldest
// silent one makes room for a client that completes its handshake.
TEST_F(NetworkTest, ConnectionsInTheirTlsHandshakeCountAgainstTheBound)
{
    const auto [cert, key] = makeCertificate(QStringLiteral("server"));
    ASSERT_FALSE(cert.isEmpty());
    int32_t error = -1;
    ffnSetServerCertificate(cert, key, error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(share(portTlsBound), 0);
    ffnSetLoginLimits({2, 16, 60000});
    QTcpSocket silent[2];
    for (QTcpSocket& socket : silent) {
        socket.connectToHost(QHostAddress::LocalHost, portTlsBound);
        ASSERT_TRUE(socket.waitForConnected(korva::testing::eventWaitMs));
    }
    waitUntil([] { return false; }, 200);
    ffnSetClientTls(true, cert);
    ASSERT_GT(connectClient(portTlsBound), 0);
    // The server cut the oldest before the client's handshake ended; its end may take a moment
    // to be read here, nothing like the handshake's own time-out.
    EXPECT_TRUE(waitUntil([&] { return silent[0].state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(silent[1].state(), QAbstractSocket::ConnectedState);
}

} // namespace
} // namespace korva::engine::testing
