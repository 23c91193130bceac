// Serving a database over the loopback address: the login dialogue as a client sees it, the
// actions the server performs as the client's user, and what a leaving client leaves behind.
#include "LoopbackShare.h"
#include "store/RecordsFixture.h"

#include "base/Product.h"
#include "net/NetState.h"
#include "net/ShareLogin.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/NewRecord.h"
#include "store/PasswordVerifier.h"
#include "store/RecordLocks.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Drives a running share server through a real loopback connection and checks both its answers and
// the state it leaves in the database. SetUp starts the server and connects one client; logIn then
// takes that client through the login dialogue, and act sends numbered actions that need a login
// first. Server and test share one process, so the tests can read the client table, users and
// record locks directly after an answer arrives.
constexpr int32_t port = 21310;

class ShareServerTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines after it change the users and parameters
        // it sets up, and the server then starts on the finished database.
        RecordsFixture::SetUp();
        gDatabase.users[size_t(standardIndex)].Password = userPasswordVerifier(QStringLiteral("Pass1"));
        ParSet(gDbHead.Params, QStringLiteral("login_greeting"), QStringLiteral("Hello"));
        ASSERT_TRUE(netShareStart(port));
        ASSERT_EQ(gNetMode, 1);
        m_clientId = m_net.connect(port);
    }

    void TearDown() override
    {
        // The server stops before the base fixture takes down the database being served.
        netShareStop();
        RecordsFixture::TearDown();
    }

    QString standardName() const { return gDatabase.users[size_t(standardIndex)].Name; }

    // The whole login of the client as the user; the server's last CCRE answer.
    QStringList logIn(const QString& name, const QString& password, const QString& build = productBuildLabel(),
        const QString& protocol = QStringLiteral("201"))
    {
        NetLoginClient client;
        netLoginBegin(client, name, password);
        // The opening message already carries the client's nonce, so the server can answer with a
        // challenge at once. Build and protocol travel with it and are judged before the login.
        m_net.send(QStringLiteral("CINF"), { QStringLiteral("basic"), build, protocol, name, client.clientNonce });
        const QStringList challenge = m_net.answer(QStringLiteral("CCRE"));
        // Any other answer, such as an error, ends the dialogue here and goes to the caller as it
        // came.
        if (challenge.value(0) != QLatin1String("challenge"))
            return challenge;
        // The answer already holds its own field separators, so it is sent as a single item.
        m_net.send(QStringLiteral("CINF"), { netLoginAnswer(client, challenge) });
        QStringList end = m_net.answer(QStringLiteral("CCRE"));
        if (end.value(0) == QLatin1String("welcome")) {
            // Field 6 of the welcome is the server's signature. EXPECT is used because ASSERT
            // cannot stand in a function that returns a value.
            EXPECT_TRUE(netLoginServerProved(client, end.value(6)));
        }
        return end;
    }

    // Sends the action and answers the ACTR fields: sequence, success flag, value.
    QStringList act(const QStringList& action)
    {
        // The number is raised before sending, so the first action of each test is 1; the answer
        // carries it back in field 0.
        m_net.send(QStringLiteral("DBAC"), QStringList { QString::number(++m_sequence) } + action);
        return m_net.answer(QStringLiteral("ACTR"));
    }

    LoopbackShare m_net;
    int32_t m_clientId = -1;
    int32_t m_sequence = 0;
};

TEST_F(ShareServerTest, AClientOfAnotherBuildOrProtocolIsRefusedBeforeItsLogin)
{
    // Both refusals come over the same connection, so the first one must not close it. Each reason
    // has its own text: 2 for the build, 3 for the protocol.
    EXPECT_EQ(logIn(standardName(), QStringLiteral("pass1"), QStringLiteral("#00001")),
        (QStringList { QStringLiteral("error"), txGetText(1861, 2) }));
    EXPECT_EQ(logIn(standardName(), QStringLiteral("pass1"), productBuildLabel(), QStringLiteral("200")),
        (QStringList { QStringLiteral("error"), txGetText(1861, 3) }));
    EXPECT_EQ(gNetState.netClients.at(0).userIndex, -1);
}

TEST_F(ShareServerTest, AWrongPasswordGetsTheGreetingAndTheFreeUsersThenTheRightOneTheWelcome)
{
    ParSet(gDbHead.Params, QStringLiteral("login_hide_list"), QStringLiteral("0"));
    const QStringList info = logIn(standardName(), QStringLiteral("wrong"));
    ASSERT_EQ(info.value(0), QStringLiteral("login_info"));
    EXPECT_EQ(info.value(1), QStringLiteral("Hello"));
    // Every name in the list ends with a line break, so searching for name and break together
    // cannot match the beginning of a longer name.
    EXPECT_TRUE(info.value(2).contains(standardName() + QStringLiteral("\r\n")));
    EXPECT_FALSE(info.value(2).contains(gDatabase.users[size_t(adminIndex)].Name + QStringLiteral("\r\n")))
        << "the server's own user is not offered";

    ParSet(gDbHead.Params, QStringLiteral("login_hide_list"), QStringLiteral("1"));
    EXPECT_EQ(logIn(standardName(), QStringLiteral("wrong")).value(2), QString());

    // Two locks by holders 77 and 78 on records 5 and 9; the welcome must report the record
    // numbers as "5 9", not the holders.
    ASSERT_TRUE(neLockRecord(77, 5));
    ASSERT_TRUE(neLockRecord(78, 9));
    const QStringList welcome = logIn(standardName().toUpper(), QStringLiteral("PASS1"));
    ASSERT_EQ(welcome.value(0), QStringLiteral("welcome"));
    // After the word itself come the client's user, its client number, the server's own user and
    // the locked records.
    EXPECT_EQ(welcome.mid(1, 4),
        (QStringList { QString::number(standardIndex), QString::number(m_clientId), QString::number(adminIndex),
            QStringLiteral("5 9") }));
    EXPECT_EQ(gNetState.netClients.at(0).userIndex, standardIndex);
    EXPECT_TRUE(gDatabase.users[size_t(standardIndex)].LoggedIn);

    // Logged in once, the client cannot log in again, as this user or another.
    m_net.send(QStringLiteral("CINF"),
        { QStringLiteral("login"), gDatabase.users[size_t(adminIndex)].Name, QStringLiteral("n") });
    // Silence cannot be awaited, so a message that does get an answer is sent after the login; its
    // FAIL shows that the server has gone past it. Only the first 21 characters of the text are
    // compared.
    m_net.send(QStringLiteral("CNAM"), { QStringLiteral("x") });
    EXPECT_EQ(m_net.answer(QStringLiteral("FAIL")).value(0).left(21), QStringLiteral("You cannot connect, b"))
        << "the second login was not answered";
}

TEST_F(ShareServerTest, ActionsRunAsTheClientsUserAndADeletionThatDidNothingFails)
{
    // The deputy shares the administrator's group and so its rights, while the administrator is
    // the server's own user and cannot log in from a client.
    addUser(50, QStringLiteral("Deputy"), gDatabase.users[size_t(adminIndex)].GroupId,
        userPasswordVerifier(QStringLiteral("dep")));
    ASSERT_EQ(logIn(QStringLiteral("Deputy"), QStringLiteral("dep")).value(0), QStringLiteral("welcome"));
    // Success puts "1" in field 1 and the new record's id in field 2, which the later deletion
    // uses.
    const QStringList made = act({ QStringLiteral("new_record"), QString::number(firstFolder),
        QString::number(formAt(0).Id), QStringLiteral("True"), QString() });
    ASSERT_EQ(made.value(1), QStringLiteral("1")) << made.join(u'|').toStdString();
    const int32_t recordId = made.value(2).toInt();
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(recordId, record, true, true));
    EXPECT_EQ(record.FolderId, firstFolder);

    const QStringList missing = act({ QStringLiteral("del_recs"), QString::number(firstFolder), QStringLiteral("1"),
        QStringLiteral("999999") });
    EXPECT_EQ(missing.value(1), QStringLiteral("0")) << "a deletion of nothing is no success";

    const QStringList deleted = act({ QStringLiteral("del_recs"), QString::number(firstFolder), QStringLiteral("1"),
        QString::number(recordId) });
    EXPECT_EQ(deleted.value(1), QStringLiteral("1"));
    // This is the third action after new_record and the failed deletion, so the answer must carry
    // 3.
    EXPECT_EQ(deleted.value(0), QString::number(m_sequence));
    EXPECT_FALSE(neLoadQeRec(recordId, record, true, true));
}

TEST_F(ShareServerTest, AUserWithoutTheRightIsRefusedAndNothingChanges)
{
    // The record is made directly in the database as the administrator, not through the client, so
    // the standard user is asking to delete someone else's record.
    const int32_t adminRecord
        = qeNewRecord(firstFolder, formAt(0).Id, adminIndex, true, true, QString(), false).Id;
    ASSERT_GT(adminRecord, 0);
    ASSERT_EQ(logIn(standardName(), QStringLiteral("pass1")).value(0), QStringLiteral("welcome"));
    const QStringList refused = act({ QStringLiteral("del_recs"), QString::number(firstFolder), QStringLiteral("1"),
        QString::number(adminRecord) });
    EXPECT_EQ(refused.mid(1), (QStringList { QStringLiteral("0"), txGetText(1853, 5) }));
    RecordData record;
    EXPECT_TRUE(neLoadQeRec(adminRecord, record, true, true));
    // The folder's stored count must stay in step with the record that was kept.
    EXPECT_EQ(storedFolder(firstFolder).RecordCount, 1);
}

TEST_F(ShareServerTest, ALeavingClientFreesItsLocksAndItsUser)
{
    ASSERT_EQ(logIn(standardName(), QStringLiteral("pass1")).value(0), QStringLiteral("welcome"));
    const int32_t standardId = gDatabase.users[size_t(standardIndex)].Id;
    // Locks are held by user id, not by position in the user table. The administrator's lock on 42
    // is there to show that only the leaving user's locks are freed.
    ASSERT_TRUE(neLockRecord(standardId, 41));
    ASSERT_TRUE(neLockRecord(gDatabase.users[size_t(adminIndex)].Id, 42));
    int32_t error = 0;
    engine::ffnDisConnect(error);
    // The server learns of the disconnect only while events are processed, so the checks wait
    // until its client table is empty.
    ASSERT_TRUE(m_net.runUntil([] { return gNetState.netClients.empty(); }));
    EXPECT_EQ(neRecordLockHolder(41), -1);
    EXPECT_EQ(neRecordLockHolder(42), gDatabase.users[size_t(adminIndex)].Id);
    EXPECT_FALSE(gDatabase.users[size_t(standardIndex)].LoggedIn);
    EXPECT_EQ(gDatabase.netClientCount, 0);
}

} // namespace
