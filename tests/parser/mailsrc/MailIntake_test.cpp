// The older mail intake through the action "import_outlook": which mails it takes, the style
// read by its first letters, the folders it finds or reports, and what it answers.
#include "MailSourceFixture.h"

#include "parser/MailIntake.h"

using namespace korva;
using namespace korva::testing;

namespace {

using MailIntake = MailSourceFixture;

} // namespace

TEST_F(MailIntake, AStyleOfNeitherKindListsAndSelectsButTakesNothing)
{
    const QString a = deliver(root, 1, testMail(QStringLiteral("Order 1"), "x"));
    const QString b = deliver(root, 2, testMail(QStringLiteral("Order 2"), "x"));
    // With a mask nothing is asked; "nonesuch" counts by its first letters, "non".
    EXPECT_EQ(act("import_outlook", QString(), reference("\\\\Done", ".Done"), QStringLiteral("nonesuch"),
                  QStringLiteral("Order*")),
        QStringLiteral("0"));
    EXPECT_EQ(mailsIn(root), (QStringList { a, b }));
    EXPECT_TRUE(mailsIn(done).isEmpty());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(MailIntake, AnEmptyFolderOrAFolderNotFoundIsReportedAndGivesZero)
{
    EXPECT_EQ(act("import_outlook"), QStringLiteral("0"));
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("No new mails in \\\\Inbox.") });

    deliver(done, 1, testMail(QStringLiteral("Filed"), "x"));
    EXPECT_EQ(act("import_outlook", reference("\\\\Gone", ".Gone"), QString(), QStringLiteral("one")), QStringLiteral("0"));
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("Source folder was not found"));

    // A mask that matches nothing, or a cancelled list, ends quietly.
    EXPECT_EQ(act("import_outlook", reference("\\\\Done", ".Done"), QString(), QString(), QStringLiteral("Other")),
        QStringLiteral("0"));
    answerChecks({ QStringLiteral("ffff1") }, nullptr, nullptr, true);
    EXPECT_EQ(act("import_outlook", reference("\\\\Done", ".Done")), QStringLiteral("0"));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(mailsIn(done).size(), 1);
}

TEST_F(MailIntake, MovesCanBeCancelledOnlyForTheRunningIntake)
{
    mailIntakeCancelMove(QStringLiteral("kept"));
    EXPECT_EQ(gMailIntake.OutlookMailMoveCancel, QStringLiteral("\r\nkept\r\n"));
    act("import_outlook");
    takeMessages();
    EXPECT_EQ(gMailIntake.OutlookMailMoveCancel, QString()) << "an intake starts with none kept";
}
