// The dispatcher: which messages pass its gates in each mode, what it records of a sender, and
// that its log lines never show a password.
#include "Loopback.h"

#include "base/CurrentUser.h"
#include "base/Log.h"
#include "net/NetDispatch.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "store/NetMode.h"
#include "support/QStringPrinting.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Checks how incoming messages are judged, recorded and logged. One part calls the gate and the
// log formatter directly with tables of cases; the other sends real messages over a loopback,
// waits until they are queued and then drains the queue. The outcome depends on shared state,
// namely the net mode, the current user and the client table, so each test sets what it needs
// before a message is judged.
NetClient client(int32_t id, int16_t userIndex)
{
    NetClient c;
    c.id = id;
    c.userIndex = userIndex;
    return c;
}

TEST(NetDispatch, TheGatesPassTheLoginFirstAndEachCommandOnItsOwnSide)
{
    // Mode 1 is a server, 2 a welcomed client, and 0 with user -1 a client still waiting for its
    // welcome. Sender 0 is the server as a client sees it; on a server the sender is looked up in
    // the client table. In the last row the server has no current user, yet the action still
    // passes.
    const struct {
        const char* name;
        int16_t mode;
        int32_t curUser;
        int32_t from;
        const char* command;
        bool handled;
    } cases[] = {
        // A client before its welcome takes the login's answer only.
        {"client before welcome: login answer", 0, -1, 0, "CCRE", true},
        {"client before welcome: close notice", 0, -1, 0, "CLOS", false},
        {"client before welcome: change", 0, -1, 0, "DBCH", false},
        // A welcomed client takes its side's commands.
        {"client: close notice", 2, 0, 0, "CLOS", true},
        {"client: broadcast", 2, 0, 0, "DONE", true},
        {"client: change", 2, 0, 0, "DBCH", true},
        {"client: ping", 2, 0, 0, "PING", true},
        {"client: a server's command", 2, 0, 0, "DBAC", false},
        {"client: unknown", 2, 0, 0, "ZZZZ", false},
        // A server: client 1 has not logged in, client 2 has, 9 is not in the table.
        {"server: login", 1, 0, 1, "CINF", true},
        {"server: old-version probe", 1, 0, 1, "CNAM", true},
        {"server: action before login", 1, 0, 1, "DBAC", false},
        {"server: time before login", 1, 0, 1, "TIME", false},
        {"server: action", 1, 0, 2, "DBAC", true},
        {"server: time", 1, 0, 2, "TIME", true},
        {"server: change", 1, 0, 2, "DBCH", true},
        {"server: a client's answer", 1, 0, 2, "CCRE", false},
        {"server: ping is ignored", 1, 0, 2, "PING", false},
        {"server: unknown client", 1, 0, 9, "CINF", false},
        {"server of a database without users", 1, -1, 2, "DBAC", true},
    };
    gNetState.netClients = {client(1, -1), client(2, 0)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gNetMode = c.mode;
        gCurUser = c.curUser;
        EXPECT_EQ(netMessageHandled(c.from, QString::fromLatin1(c.command)), c.handled);
    }
}

using Dispatch = Loopback;

TEST_F(Dispatch, AClientBeforeItsWelcomeTakesOnlyTheLoginAnswer)
{
    gNetMode = 0;
    gCurUser = -1;
    toClient(QStringLiteral("CLOSClosing"));
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, the 0 would become part of the separator.
    toClient(QStringLiteral("CCREwelcome\x08" "0"));
    // Draining handles only what has arrived, so the test first waits for both messages.
    awaitQueued(2);
    netDrainQueue();
    // The close notice was drained but dropped at the gate, while the login answer behind it was
    // stored without its four-letter command.
    EXPECT_FALSE(gNetState.netServerClosing);
    EXPECT_EQ(gNetState.netLoginAnswer, QStringLiteral("welcome\x08" "0"));

    // Only the current user changes and the mode stays 0, so it is the user that opens the gate
    // for the same message.
    gCurUser = 0;
    toClient(QStringLiteral("CLOSClosing"));
    awaitQueued(1);
    netDrainQueue();
    EXPECT_TRUE(gNetState.netServerClosing);
}

TEST_F(Dispatch, AServerCountsTheMessagesOfEachClientInItsTable)
{
    gNetMode = 1;
    gCurUser = 0;
    // The sender is placed second, so a count that went to the first entry instead of the one with
    // the matching id would show.
    gNetState.netClients = {client(clientId + 100, 0), client(clientId, 0)};
    toServer(QStringLiteral("NETTa"));
    toServer(QStringLiteral("NETTb"));
    awaitQueued(2);
    netDrainQueue();
    EXPECT_EQ(gNetState.netClients[1].messageCount, 2);
    EXPECT_FALSE(gNetState.netClients[1].lastActivity.isEmpty());
    EXPECT_EQ(gNetState.netClients[0].messageCount, 0);
}

TEST_F(Dispatch, NoLogLineShowsAPassword)
{
    txOpenLogFile();
    ASSERT_FALSE(logFilePath().isEmpty());
    // Every event is logged before the gates look at it: a client before its welcome logs these
    // and handles none of them.
    gNetMode = 0;
    gCurUser = -1;
    // All three secrets begin with the same text, so one search finds any of them.
    toClient(QStringLiteral("CINFbasic\x08" "1.0\x08" "201\x08" "anna\x08" "s3cret-basic"));
    toClient(QStringLiteral("CINFlogin\x08" "anna\x08" "s3cret-login"));
    toClient(QStringLiteral("DBCHnew_pass\x08" "0\x08" "s3cret-new"));
    awaitQueued(3);
    netDrainQueue();
    const QString path = logFilePath();
    // The log is closed before it is read back from disk.
    txCloseLogFile();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // Finding the login line up to the name proves that the message was logged at all; without it
    // an empty log would pass the next check.
    EXPECT_TRUE(written.contains(QStringLiteral("Net MSG Recieved: 300, CINFlogin\x08" "anna"))) << written;
    EXPECT_FALSE(written.contains(QStringLiteral("s3cret"))) << written;
    bool named = false;
    for (const LogRow& row : logWindowRows()) {
        EXPECT_FALSE(row.text.contains(QStringLiteral("s3cret"))) << row.text;
        // The monitor's line names the kind of event, not its number, after the sending client if
        // a client sent it.
        named = named
            || (row.text.contains(QStringLiteral("message: CINFlogin")) && !row.text.front().isDigit());
    }
    // One matching row is enough. The test for a leading digit runs only on a row that contains
    // the message, so it never looks at an empty text.
    EXPECT_TRUE(named);
}

TEST(NetLogging, ALoginOrPasswordChangeIsLoggedUpToItsPassword)
{
    // As a QString the separator turns each chain of literals below into string joining, and no
    // hex escape can swallow the letters after it.
    const QString sep(QChar(8));
    // The logged text stops before the password, and the separator in front of it goes too. A
    // proof keeps only its first word, while rec_free and TIME carry no secret and stay whole.
    const struct {
        const char* command;
        QString payload;
        QString logged;
    } cases[] = {
        {"CINF", "basic" + sep + "1.0" + sep + "201" + sep + "anna" + sep + "pw", "CINFbasic" + sep + "1.0" + sep + "201" + sep + "anna"},
        {"CINF", "login" + sep + "anna" + sep + "pw", "CINFlogin" + sep + "anna"},
        {"CINF", "proof" + sep + "c2VjcmV0", "CINFproof"},
        {"DBCH", "new_pass" + sep + "3" + sep + "pw", "DBCHnew_pass" + sep + "3"},
        {"DBCH", "rec_free" + sep + "12" + sep + "False", "DBCHrec_free" + sep + "12" + sep + "False"},
        {"TIME", "server time", "TIMEserver time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(netLoggableMessage(QString::fromLatin1(c.command), c.payload), c.logged);
    }
}

} // namespace
