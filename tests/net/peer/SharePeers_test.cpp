// A server and three clients in four processes on the loopback address: what one client adds
// the others and the server see, and a wrong password or a user without access gets nobody in
// and changes nothing.
#include "PeerProcess.h"
#include "store/RecordsFixture.h"

#include "base/LanguageTexts.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/PasswordVerifier.h"
#include "support/Patience.h"
#include "support/QStringPrinting.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace korva;
using namespace korva::testing;

namespace {

// The server shares on this port, and each login line in the test is filled with it.
constexpr int32_t port = 21330;

// Prepares a database file with the server's user, three clerks and an outsider, then closes it,
// so the test process holds only the path and works on the data through the peers' answers.
class SharePeersTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // Names without blanks, since the peers read blank-separated words.
        gDatabase.users[0].Name = QStringLiteral("boss");
        gDatabase.users[0].Password = userPasswordVerifier(QStringLiteral("Boss-pw"));
        const char* const clerks[] = { "clerk1", "clerk2" };
        // User slot i gets the name clerk i and the password pw i, for example slot 1 clerk1 with
        // pw1. The test counts on this order, as a connecting client answers with its user number.
        for (int i = 1; i <= 2; ++i) {
            gDatabase.users[size_t(i)].Name = QString::fromLatin1(clerks[i - 1]);
            gDatabase.users[size_t(i)].Password
                = userPasswordVerifier(QStringLiteral("pw") + QString::number(i));
        }
        addUser(4, QStringLiteral("clerk3"), 2, userPasswordVerifier(QStringLiteral("pw3")));
        // The outsider's group, which the refused login of a user without access needs; the count
        // has to follow the list's size.
        gDatabase.groups.push_back(GroupDef { 3, QStringLiteral("Outside"), 0, QString(), QString() });
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        addUser(5, QStringLiteral("outsider"), 3, userPasswordVerifier(QStringLiteral("pw5")));
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        ASSERT_TRUE(neSaveAll());
        // The path becomes one word of the server's open command, which the peer splits at blanks,
        // so it must not contain one.
        m_path = gDatabase.head.FilePath;
        // The server's process opens the file; this one lets it go.
        ASSERT_TRUE(neCloseDb());
    }

    // Asks the peer for the folder's ids until the id is among them or the wait ran out.
    static bool sees(PeerProcess& peer, const QString& id)
    {
        // The time is checked only between questions, so a slow last answer can stretch the wait
        // beyond the limit.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < eventWaitMs) {
            const QString ids = peer.ask(QStringLiteral("ids ") + QString::number(firstFolder));
            // Drops the leading "ok" and compares whole words, so that id 12 is not found in 112.
            if (ids.split(u' ').mid(1).contains(id))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString m_path;
};

TEST_F(SharePeersTest, WhatOneClientAddsTheOthersSeeAndNoWrongLoginGetsIn)
{
    PeerProcess server(QStringLiteral("server"));
    // The password was stored as Boss-pw and is given here in other letter case: the login is
    // expected to ignore case, as it is for the clients below.
    ASSERT_EQ(server.ask(QStringLiteral("open ") + m_path + QStringLiteral(" boss boss-PW")), QStringLiteral("ok"));
    ASSERT_EQ(server.ask(QStringLiteral("share ") + QString::number(port)), QStringLiteral("ok"));

    // The clients stay connected until the end, which is what makes the later login as clerk1 a
    // second one. Declared after the server, they are also destroyed before it.
    std::vector<std::unique_ptr<PeerProcess>> clients;
    for (int i = 1; i <= 3; ++i) {
        clients.push_back(std::make_unique<PeerProcess>(QStringLiteral("client") + QString::number(i)));
        // Both %2 take the same number, so client 2 sends clerk2 with PW2 and expects "ok 2", its
        // user number.
        EXPECT_EQ(clients.back()->ask(QStringLiteral("connect 127.0.0.1 %1 clerk%2 PW%2").arg(port).arg(i)),
            QStringLiteral("ok ") + QString::number(i))
            << clients.back()->errors().toStdString();
    }
    // Kept to show at the end that the add did change the server's list; otherwise comparing equal
    // lists after the refusals would prove little.
    const QString before = server.ask(QStringLiteral("ids ") + QString::number(firstFolder));

    const QString added = clients[0]->ask(QStringLiteral("add ") + QString::number(firstFolder));
    ASSERT_TRUE(added.startsWith(QStringLiteral("ok "))) << added.toStdString() << clients[0]->errors().toStdString();
    // Cuts off "ok " and leaves the new record's id.
    const QString id = added.mid(3);
    EXPECT_TRUE(sees(server, id));
    EXPECT_TRUE(sees(*clients[1], id));
    EXPECT_TRUE(sees(*clients[2], id));

    const QString afterAdd = server.ask(QStringLiteral("ids ") + QString::number(firstFolder));
    const struct {
        const char* who;
        const char* line;
    } refused[] = {
        { "a wrong password", "connect 127.0.0.1 %1 clerk3 wrong" },
        { "a user whose group has no access", "connect 127.0.0.1 %1 outsider pw5" },
        { "a user who is logged in already", "connect 127.0.0.1 %1 clerk1 pw1" },
        { "the server's own user", "connect 127.0.0.1 %1 boss boss-pw" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.who);
        // A new process for each case, so nothing of an earlier refusal carries over.
        PeerProcess stranger(QStringLiteral("stranger"));
        EXPECT_TRUE(stranger.ask(QString::fromLatin1(c.line).arg(port)).startsWith(QStringLiteral("error")));
        // The login dialog came back with no word of why.
        if (QLatin1String(c.who) == QLatin1String("a wrong password")) {
            // The peer writes a message box's text to its standard error before dismissing it, and
            // the expected wording comes from this process's own language texts.
            EXPECT_TRUE(stranger.errors().contains(QStringLiteral("message: ") + txGetText(1861, 4)));
        }
        // A refused peer must be left outside network mode and unable to add a record.
        EXPECT_EQ(stranger.ask(QStringLiteral("mode")), QStringLiteral("ok 0"));
        EXPECT_TRUE(stranger.ask(QStringLiteral("add ") + QString::number(firstFolder)).startsWith(QStringLiteral("error")));
    }
    EXPECT_EQ(server.ask(QStringLiteral("ids ") + QString::number(firstFolder)), afterAdd);
    EXPECT_NE(before, afterAdd);

    for (auto& client : clients)
        EXPECT_EQ(client->ask(QStringLiteral("quit")), QStringLiteral("ok"));
}

} // namespace
