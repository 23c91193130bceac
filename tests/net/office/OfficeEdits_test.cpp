// The office's unsaved edits: a client typing in a record when its server goes away takes the
// record up again after the reconnect, or gives its change up with its text kept in a file the
// message names; a save the server refuses is told to the user who typed it.
#include "OfficeFixture.h"

#include "base/LanguageTexts.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

class OfficeEdits : public OfficeFixture {
protected:
    OfficeEdits()
        : OfficeFixture(21850, 21899)
    {
    }

    // The administrator's copy, killed before, serves the file again on the same port.
    void restartServer()
    {
        server = std::make_unique<PeerProcess>(QStringLiteral("server"));
        ASSERT_EQ(server->ask(QStringLiteral("open ") + path + QStringLiteral(" Admin admin")), QStringLiteral("ok"));
        ASSERT_EQ(askUntil(*server, QStringLiteral("share %1").arg(port), QStringLiteral("ok")), QStringLiteral("ok"));
    }

    // Eddie types into the shown record; the server is killed while the change is unsaved and
    // serves again; Eddie's copy closed the server's database meanwhile.
    PeerProcess& typeThroughARestart(const QString& typed)
    {
        PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
        EXPECT_EQ(eddie.ask(QStringLiteral("show %1").arg(record)), QStringLiteral("ok"));
        EXPECT_EQ(eddie.ask(QStringLiteral("type %1 %2").arg(valueField).arg(typed)), QStringLiteral("ok"));
        server->kill();
        EXPECT_EQ(askUntil(eddie, QStringLiteral("closed"), QStringLiteral("ok 1")), QStringLiteral("ok 1"));
        restartServer();
        return eddie;
    }

    // The messages the peer answered: "message: " and the text, up to the next one.
    static QStringList messages(PeerProcess& peer)
    {
        QStringList texts = peer.errors().split(QStringLiteral("message: "));
        texts.removeFirst();
        return texts;
    }

    // The file a message says the typed text is kept in; "" when it names none.
    static QString keptFile(const QString& message)
    {
        const QString said = txGetText(1864, 1);
        const QRegularExpression pattern(QRegularExpression::escape(said.section(QStringLiteral("[*]"), 0, 0))
            + QStringLiteral("(.+)") + QRegularExpression::escape(said.section(QStringLiteral("[*]"), 1)));
        return pattern.match(message).captured(1);
    }

    static QString fileText(const QString& file)
    {
        QFile kept(file);
        return kept.open(QIODevice::ReadOnly) ? QString::fromUtf8(kept.readAll()) : QString();
    }
};

TEST_F(OfficeEdits, ATypedChangeIsSavedAfterTheServerComesBack)
{
    PeerProcess& eddie = typeThroughARestart(QStringLiteral("chisel"));
    ASSERT_EQ(eddie.ask(QStringLiteral("reconnect")), QStringLiteral("ok"));
    EXPECT_EQ(askUntil(*server, QStringLiteral("get %1 %2").arg(record).arg(valueField), QStringLiteral("ok chisel")),
        QStringLiteral("ok chisel"));
    EXPECT_EQ(askUntil(*server, QStringLiteral("holder %1").arg(record), QStringLiteral("ok -1")), QStringLiteral("ok -1"));
    EXPECT_EQ(eddie.ask(QStringLiteral("holder %1").arg(record)), QStringLiteral("ok -1"));
    EXPECT_EQ(messages(eddie), QStringList());
}

// Another user took the record while the server was back and Eddie not yet: his change is not
// stored over theirs, and what he typed is in the file the message names.
TEST_F(OfficeEdits, AChangeAnotherUserOvertookIsGivenUpWithItsTextKept)
{
    const struct {
        const char* meanwhile;
        const char* command;
    } cases[] = { { "the administrator saved the record", "set %1 %2 drill" },
        { "the administrator is changing the record", "hold %1 %2" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        if (!server || server->ask(QStringLiteral("mode")) != u"ok 1") {
            clients.clear();
            server.reset();
            startServer();
        }
        PeerProcess& eddie = typeThroughARestart(QStringLiteral("chisel"));
        ASSERT_TRUE(server->ask(QString::fromLatin1(c.command).arg(record).arg(valueField)).startsWith(u"ok"));
        const QString stored = server->ask(QStringLiteral("get %1 %2").arg(record).arg(valueField));
        ASSERT_EQ(eddie.ask(QStringLiteral("reconnect")), QStringLiteral("ok"));
        const QStringList said = messages(eddie);
        ASSERT_EQ(said.size(), 1) << said.join(u'|');
        EXPECT_TRUE(said[0].startsWith(txGetText(1864, 2).section(QStringLiteral("[*]"), 0, 0))) << said[0];
        const QString file = keptFile(said[0]);
        EXPECT_TRUE(fileText(file).contains(QStringLiteral(": chisel\n"))) << file << said[0];
        EXPECT_EQ(server->ask(QStringLiteral("get %1 %2").arg(record).arg(valueField)), stored);
        EXPECT_EQ(eddie.ask(QStringLiteral("cached %1 %2").arg(record).arg(valueField)), stored);
        server->kill();
        server.reset();
    }
}

// A change sent for a record the server does not hold for the user is not stored, and the user
// hears of it.
TEST_F(OfficeEdits, ARefusedSaveIsToldToTheUserWhoTypedIt)
{
    PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
    ASSERT_EQ(eddie.ask(QStringLiteral("forge %1 %2 chisel").arg(record).arg(valueField)), QStringLiteral("ok"));
    QStringList said;
    QElapsedTimer clock;
    clock.start();
    while (said.isEmpty() && clock.elapsed() < eventWaitMs) {
        QThread::msleep(20);
        eddie.ask(QStringLiteral("mode"));
        said = messages(eddie);
    }
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(txGetText(1864, 0).section(QStringLiteral("[*]"), 0, 0))) << said[0];
    EXPECT_FALSE(keptFile(said[0]).isEmpty()) << said[0];
    EXPECT_EQ(server->ask(QStringLiteral("get %1 %2").arg(record).arg(valueField)), QStringLiteral("ok hammer"));
}

} // namespace
} // namespace korva::testing
