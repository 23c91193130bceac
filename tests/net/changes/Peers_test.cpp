// Copies of the program in their own processes sharing one database: a server and clients that
// change records, hold them, forge changes and die while they send.
#include "../peer/PeerProcess.h"

#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/RecordValues.h"
#include "support/DatabaseFixture.h"
#include "support/Patience.h"
#include "support/QStringPrinting.h"

#include <QElapsedTimer>
#include <QThread>

#include <memory>

namespace korva::testing {
namespace {

// The field that the set, get, cached, forge and big commands of these tests work on.
constexpr int32_t valueField = 5;
// This test program's ports.
constexpr int32_t firstPort = 21400;
// Both ends are tried, which gives 100 ports.
constexpr int32_t lastPort = 21499;

// This process writes a small database and closes it; a server process then opens and shares the
// file, and clients connect as Ann and Bob. Everything is driven by text commands through
// PeerProcess::ask, answered with "ok" or "error". A change reaches the other processes some time
// after the command is answered, so the tests poll with askUntil wherever they wait for one.
class Peers : public DatabaseFixture {
protected:
    Peers()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    // The order matters: users and records first, then the head is saved and the database closed,
    // and only then does the server open the file. The server logs in as Admin, so the users have
    // to be in the file by that time.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gDatabase.groups
            = { { 1, QStringLiteral("Admins"), 3, {}, {} }, { 2, QStringLiteral("Staff"), 2, {}, {} } };
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        gDatabase.users.clear();
        addUser(1, QStringLiteral("Admin"), 1, makePasswordVerifier(QStringLiteral("admin")));
        addUser(2, QStringLiteral("Ann"), 2, makePasswordVerifier(QStringLiteral("ann")));
        addUser(3, QStringLiteral("Bob"), 2, makePasswordVerifier(QStringLiteral("bob")));
        loginAs(0);
        folder = addFolder(mainFolderId, QStringLiteral("Shared"));
        record = addListedRecordOfForm(folder, formAt(0).Id, {{valueField, QStringLiteral("start")}});
        other = addListedRecordOfForm(folder, formAt(0).Id, {{valueField, QStringLiteral("other")}});
        ASSERT_TRUE(neSaveHead(gDbHead));
        ASSERT_TRUE(neCloseDb());

        server = std::make_unique<PeerProcess>(QStringLiteral("server"));
        ASSERT_EQ(server->ask(QStringLiteral("open ") + path + QStringLiteral(" Admin admin")), QStringLiteral("ok"));
        // A port that cannot be shared is skipped. If all of them fail, the loop ends with port at
        // 21500, which the check below reports.
        for (port = nextPort; port <= lastPort; ++port)
            if (server->ask(QStringLiteral("share %1").arg(port)) == u"ok")
                break;
        // The next test starts behind this port: after 21400 it tries 21401 first, and does not
        // depend on the port just used being free again.
        nextPort = port + 1;
        ASSERT_LE(port, lastPort) << "no free port";
    }

    // Clients go before the server they are connected to, and the server before the base class
    // clears up the database it has open. Resetting a pointer that a test left empty does nothing.
    void TearDown() override
    {
        ann.reset();
        bob.reset();
        server.reset();
        DatabaseFixture::TearDown();
    }

    // A refused connection is recorded as a failure, with the answer and the peer's error output,
    // but the peer is still returned and the test goes on.
    std::unique_ptr<PeerProcess> client(const QString& user, const QString& password)
    {
        auto peer = std::make_unique<PeerProcess>(user);
        const QString answer = peer->ask(QStringLiteral("connect 127.0.0.1 %1 %2 %3").arg(port).arg(user, password));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("ok"))) << answer.toStdString() << peer->errors().toStdString();
        return peer;
    }

    // Asks until the answer is the expected one or the wait ran out; answers the last answer.
    static QString askUntil(PeerProcess& peer, const QString& line, const QString& expected)
    {
        QElapsedTimer clock;
        clock.start();
        QString answer = peer.ask(line);
        // The first question is asked at once, later ones 20 ms apart. When time runs out, the
        // last answer goes back to the caller, whose comparison then shows what the peer really
        // said.
        while (answer != expected && clock.elapsed() < eventWaitMs) {
            QThread::msleep(20);
            answer = peer.ask(line);
        }
        return answer;
    }

    QString value(int32_t recordId) const { return QStringLiteral("get %1 %2").arg(recordId).arg(valueField); }
    QString cachedValue(int32_t recordId) const
    {
        return QStringLiteral("cached %1 %2").arg(recordId).arg(valueField);
    }

    // Each test gets a fixture object of its own, so only a static member can carry the next port
    // from one test to the next.
    static inline int32_t nextPort = firstPort;
    int32_t port = 0;
    int32_t folder = 0;
    int32_t record = 0;
    int32_t other = 0;
    std::unique_ptr<PeerProcess> server;
    std::unique_ptr<PeerProcess> ann;
    std::unique_ptr<PeerProcess> bob;
};

TEST_F(Peers, WhatOneClientChangesOrAddsTheServerStoresAndTheOthersSee)
{
    ann = client(QStringLiteral("Ann"), QStringLiteral("ann"));
    bob = client(QStringLiteral("Bob"), QStringLiteral("bob"));
    // Bob must hold the record and the folder's list before Ann changes anything. Otherwise the
    // later answers would not show that a copy he already held was renewed.
    ASSERT_EQ(bob->ask(cachedValue(record)), QStringLiteral("ok start"));
    ASSERT_EQ(bob->ask(QStringLiteral("cachedids %1").arg(folder)), QStringLiteral("ok %1 %2").arg(record).arg(other));

    ASSERT_EQ(ann->ask(QStringLiteral("set %1 %2 changed by Ann").arg(record).arg(valueField)), QStringLiteral("ok"));
    EXPECT_EQ(askUntil(*server, value(record), QStringLiteral("ok changed by Ann")), QStringLiteral("ok changed by Ann"));
    EXPECT_EQ(askUntil(*bob, cachedValue(record), QStringLiteral("ok changed by Ann")), QStringLiteral("ok changed by Ann"));
    EXPECT_EQ(askUntil(*bob, QStringLiteral("holder %1").arg(record), QStringLiteral("ok -1")), QStringLiteral("ok -1"));

    // The answer is "ok " and the new id, and mid(3) cuts off the first three characters: "ok 7"
    // leaves "7", which is expected behind the two older ids.
    const QString added = bob->ask(QStringLiteral("add %1").arg(folder));
    ASSERT_TRUE(added.startsWith(QStringLiteral("ok "))) << added.toStdString();
    const QString ids = QStringLiteral("ok %1 %2 %3").arg(record).arg(other).arg(added.mid(3));
    EXPECT_EQ(askUntil(*ann, QStringLiteral("cachedids %1").arg(folder), ids), ids);
    // One question is enough here, because Ann can only have learned of the record through the
    // server.
    EXPECT_EQ(server->ask(QStringLiteral("ids %1").arg(folder)), ids);
}

TEST_F(Peers, ARecordHeldByOneClientIsRefusedToAnotherNamingTheRecord)
{
    ann = client(QStringLiteral("Ann"), QStringLiteral("ann"));
    bob = client(QStringLiteral("Bob"), QStringLiteral("bob"));
    ASSERT_EQ(ann->ask(QStringLiteral("hold %1").arg(record)), QStringLiteral("ok"));
    // Bob has to know of the lock before he tries, so the test waits until the news has reached
    // him.
    EXPECT_EQ(askUntil(*bob, QStringLiteral("holder %1").arg(record), QStringLiteral("ok 1")), QStringLiteral("ok 1"))
        << "the server's user stands for the other holder";
    const QString refused = bob->ask(QStringLiteral("hold %1").arg(record));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("error %1,").arg(record))) << refused.toStdString();
    // The refusal concerns one record only; the other one in the same folder can still be held.
    EXPECT_EQ(bob->ask(QStringLiteral("hold %1").arg(other)), QStringLiteral("ok"));

    // Ann leaves: her lock goes with her.
    ann.reset();
    EXPECT_EQ(askUntil(*bob, QStringLiteral("holder %1").arg(record), QStringLiteral("ok -1")), QStringLiteral("ok -1"));
    EXPECT_EQ(askUntil(*server, QStringLiteral("holder %1").arg(record), QStringLiteral("ok -1")), QStringLiteral("ok -1"));
}

TEST_F(Peers, AChangeFromAClientThatDoesNotHoldTheRecordIsIgnored)
{
    ann = client(QStringLiteral("Ann"), QStringLiteral("ann"));
    bob = client(QStringLiteral("Bob"), QStringLiteral("bob"));
    ASSERT_EQ(ann->ask(QStringLiteral("hold %1").arg(record)), QStringLiteral("ok"));
    // The "ok" says that the command was carried out, not that the server accepted the change. Ann
    // holds the first record and nobody holds the second, and neither change may be stored.
    ASSERT_EQ(bob->ask(QStringLiteral("forge %1 %2 forged").arg(record).arg(valueField)), QStringLiteral("ok"));
    ASSERT_EQ(bob->ask(QStringLiteral("forge %1 %2 forged").arg(other).arg(valueField)), QStringLiteral("ok"));
    // A change that follows is applied, so the forged ones were handled before it.
    ASSERT_EQ(bob->ask(QStringLiteral("set %1 %2 real").arg(other).arg(valueField)), QStringLiteral("ok"));
    ASSERT_EQ(askUntil(*server, value(other), QStringLiteral("ok real")), QStringLiteral("ok real"));
    // A single question will do: "real" has arrived, so the messages sent before it have been
    // dealt with.
    EXPECT_EQ(server->ask(value(record)), QStringLiteral("ok start"));
    // The server knows the true holder, Ann's user 2, where another client would see 1.
    EXPECT_EQ(server->ask(QStringLiteral("holder %1").arg(record)), QStringLiteral("ok 2"));
    EXPECT_EQ(ann->ask(cachedValue(record)), QStringLiteral("ok start"));
}

// The client dies in the middle of a transfer. The server must drop what is incomplete, free the
// record, go on serving others and leave a file that passes the check.
TEST_F(Peers, AClientKilledWhileItSendsLeavesTheServersFileWhole)
{
    ann = client(QStringLiteral("Ann"), QStringLiteral("ann"));
    // Ann saves a record of 40 MB and dies while it is on its way.
    ASSERT_EQ(ann->ask(QStringLiteral("big %1 %2 40 5").arg(record).arg(valueField)), QStringLiteral("ok"));
    ann.reset();

    bob = client(QStringLiteral("Bob"), QStringLiteral("bob"));
    EXPECT_EQ(bob->ask(QStringLiteral("set %1 %2 after").arg(other).arg(valueField)), QStringLiteral("ok"));
    EXPECT_EQ(askUntil(*server, value(other), QStringLiteral("ok after")), QStringLiteral("ok after"));
    EXPECT_EQ(askUntil(*server, QStringLiteral("holder %1").arg(record), QStringLiteral("ok -1")), QStringLiteral("ok -1"));
    bob.reset();
    // The server has to be gone before this process checks and reopens the same file.
    ASSERT_EQ(server->ask(QStringLiteral("quit")), QStringLiteral("ok"));
    server.reset();

    // An empty answer means that the check found nothing wrong.
    EXPECT_EQ(engine::ffProCheckFile(path), QString());
    ASSERT_TRUE(reopen(path, QStringLiteral("Admin"), QStringLiteral("admin")));
    RecordData stored;
    ASSERT_TRUE(neLoadQeRec(record, stored, true, true));
    const QString kept = qeGetData(stored, valueField);
    // How far the transfer got is not fixed, so both results are allowed: the old text or all
    // 41,943,040 characters. Any other length would be a partly stored value.
    EXPECT_TRUE(kept == u"start" || kept.size() == 40 * 1024 * 1024) << "whole or not at all";
}

} // namespace
} // namespace korva::testing
