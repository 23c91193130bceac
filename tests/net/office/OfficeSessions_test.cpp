// The office's sessions: a client whose server goes away, by a kill or by Stop Sharing, closes
// the server's database as a client does and says once what happened.
#include "OfficeFixture.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

class OfficeSessions : public OfficeFixture { };

// The first line of a message text, as the peer writes it to its standard error.
QString firstLine(const QString& text) { return text.section(QStringLiteral("[br]"), 0, 0).section(u'\n', 0, 0); }

TEST_F(OfficeSessions, AClientThatLosesItsServerSaysWhatHappenedOnce)
{
    const struct {
        const char* end;
        bool orderly;
    } cases[] = { { "the server killed", false }, { "Stop Sharing on the server", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        if (!server)
            startServer();
        PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
        ASSERT_EQ(eddie.ask(QStringLiteral("hold %1").arg(record)), QStringLiteral("ok"));
        ASSERT_EQ(eddie.ask(QStringLiteral("watchlog")), QStringLiteral("ok"));
        if (c.orderly) {
            ASSERT_EQ(server->ask(QStringLiteral("unshare")), QStringLiteral("ok"));
        } else {
            server->kill();
            server.reset();
        }
        EXPECT_EQ(askUntil(eddie, QStringLiteral("closed"), QStringLiteral("ok 1")), QStringLiteral("ok 1"));
        EXPECT_EQ(eddie.ask(QStringLiteral("mode")), QStringLiteral("ok 0"));
        const QString said = eddie.errors();
        EXPECT_FALSE(said.contains(firstLine(glFillPlaceholder(txGetText(2903, 2), QString())))) << said;
        const QStringList messages = said.split(u'\n').filter(QStringLiteral("message: "));
        if (c.orderly)
            EXPECT_EQ(messages, QStringList { QStringLiteral("message: ") + txGetText(1851, 3) }) << said;
        else
            EXPECT_EQ(messages, QStringList()) << "the reconnect countdown speaks for it: " << said;
        // The cut connection is logged; the notification panel does not say it a second time.
        EXPECT_EQ(eddie.ask(QStringLiteral("problems")), QStringLiteral("ok 0"));
    }
}

// Each refused login leaves a line with the name and the address in the activity log and a row
// marked as an error in the monitor's log; an accepted one does neither.
TEST_F(OfficeSessions, RefusedLoginsAreLoggedWithNameAndAddress)
{
    ASSERT_EQ(server->ask(QStringLiteral("watchlog")), QStringLiteral("ok"));
    const QString refusal = glFillPlaceholder(txGetText(6220, 4), QStringLiteral("Carl")) + QStringLiteral(" 127.0.0.1");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        PeerProcess stranger(QStringLiteral("stranger"));
        EXPECT_TRUE(stranger.ask(QStringLiteral("connect 127.0.0.1 %1 Carl wrong%2").arg(port).arg(attempt))
                        .startsWith(QStringLiteral("error")));
    }
    client(QStringLiteral("Rita"), QStringLiteral("rita"));
    const QString activity = server->ask(QStringLiteral("activity"));
    EXPECT_EQ(activity.count(refusal), 3) << activity;
    EXPECT_FALSE(activity.contains(glFillPlaceholder(txGetText(6220, 4), QStringLiteral("Rita")))) << activity;
    const QString marked = server->ask(QStringLiteral("logged error"));
    EXPECT_EQ(marked.count(refusal), 3) << marked;
}

} // namespace
} // namespace korva::testing
