/*
 * Checks the queue of mails that could not be sent, gNetState.failedMails, and the panel that
 * lists it. Mails are put in through queueMail or mqAddFailedMail, resent to a local SmtpSink or
 * removed, and then both sides are compared: what the sink received and what is still queued. The
 * panel tests do the same through button clicks and watch the rows follow the queue. Literal ids
 * such as 1 or "mail3" hold only because each test starts with an empty queue and a fresh id
 * counter.
 */
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "net/FailedMails.h"
#include "netwindows/FailedMailsPanel.h"
#include "platform/ui/Ui.h"
#include "platform/ui/testing/Driver.h"

#include "SmtpSink.h"
#include "base/Program.h"
#include "net/NetState.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace korva;
using korva::testing::SmtpSink;
namespace driver = korva::ui::testing;

namespace {

// Returns the new mail's id, not its position. The body is made from the subject, and a login is
// asked for just when the login name is not empty.
int32_t queueMail(const QString& server, const QString& login, const QString& password, const QString& to,
    const QString& subject, const QString& error = QStringLiteral("Not connected"))
{
    return mqAddFailedMail(server, login, password, QStringLiteral("Body of ") + subject, subject,
        QStringLiteral("shop@example.com"), to, QString(), QString(), !login.isEmpty(), {}, error);
}

// Keeps the queue's own order, so comparing the result checks positions as well as content.
QStringList subjectsInQueue()
{
    QStringList subjects;
    for (const FailedMail& mail : gNetState.failedMails)
        subjects << mail.Subject;
    return subjects;
}

// Lists subjects in the order of the sink's mails, which lets a test see the order of sending. The
// sink's header names are looked up in lower case.
QStringList receivedSubjects(const SmtpSink& sink)
{
    QStringList subjects;
    for (const QJsonObject& mail : sink.mails())
        subjects << mail[QStringLiteral("headers")].toObject()[QStringLiteral("subject")].toString();
    return subjects;
}

} // namespace

TEST(FailedMails, IdsAreNeverReusedAndRemovalKeepsTheOrder)
{
    // An unknown id gives -1, while a known one gives its index in the queue.
    EXPECT_EQ(mqFindFailedMail(1), -1);
    for (const char* subject : { "a", "b", "c" })
        queueMail(QStringLiteral("s"), {}, {}, QStringLiteral("x@example.com"), QString::fromLatin1(subject));
    mqRemoveFailedMail(2);
    // Removing an id that is already gone, or that was never given out, must leave the other mails
    // alone.
    mqRemoveFailedMail(2);
    mqRemoveFailedMail(99);
    EXPECT_EQ(subjectsInQueue(), (QStringList{ "a", "c" }));
    // Mail "c" keeps id 3 but moves from index 2 to index 1 once "b" is gone.
    EXPECT_EQ(mqFindFailedMail(3), 1);
    EXPECT_EQ(queueMail(QStringLiteral("s"), {}, {}, QStringLiteral("x@example.com"), QStringLiteral("d")), 4);
    // The highest id is removed on purpose: a counter taken from the largest id left would give 3
    // + 1 = 4 again, but 5 is expected.
    mqRemoveFailedMail(4);
    EXPECT_EQ(queueMail(QStringLiteral("s"), {}, {}, QStringLiteral("x@example.com"), QStringLiteral("e")), 5);
}

TEST(FailedMails, ResendingUsesOneConnectionPerRunOfOneAccount)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("ann:a1,bob:b2")));
    const QString server = sink.server();
    const QString ann = QStringLiteral("ann"), bob = QStringLiteral("bob");
    const QString to = QStringLiteral("x@example.com");
    queueMail(server, ann, QStringLiteral("a1"), to, QStringLiteral("1"));
    queueMail(server, ann, QStringLiteral("a1"), to, QStringLiteral("2"));
    queueMail(server, ann, QStringLiteral("a1"), to, QStringLiteral("3"));
    mqResendEmails(true);
    EXPECT_TRUE(gNetState.failedMails.empty());
    // The resend works from the end of the queue, so the mail queued last arrives first.
    EXPECT_EQ(receivedSubjects(sink), (QStringList{ "3", "2", "1" }));
    EXPECT_EQ(sink.connections(), 1);

    // The accounts alternate here, so no two neighbours can share a connection, although the first
    // and third mail use the same login.
    queueMail(server, ann, QStringLiteral("a1"), to, QStringLiteral("4"));
    queueMail(server, bob, QStringLiteral("b2"), to, QStringLiteral("5"));
    queueMail(server, ann, QStringLiteral("a1"), to, QStringLiteral("6"));
    mqResendEmails(true);
    EXPECT_TRUE(gNetState.failedMails.empty());
    // The sink counts over the whole test: 1 connection from the first resend plus 3 for the runs
    // ann, bob, ann.
    EXPECT_EQ(sink.connections(), 4);
    EXPECT_EQ(sink.logins(), (QStringList{ "ann", "ann", "bob", "ann" }));
}

TEST(FailedMails, WhatFailsAgainStaysWithItsNewErrorAndAnUnreachableAccountIsLeftAlone)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start());
    // Nothing may listen on this port while the resend runs, or the mail would not count as
    // unreachable.
    const QString down = QStringLiteral("127.0.0.1:%1").arg(SmtpSink::freePort());
    queueMail(sink.server(), {}, {}, QStringLiteral("ann@example.com"), QStringLiteral("goes"));
    // The sink turns this recipient down with a 550 reply, which the check of the new error text
    // relies on.
    const int32_t refused = queueMail(sink.server(), {}, {}, QStringLiteral("refused@example.com"), QStringLiteral("refused"));
    const int32_t unreachable = queueMail(down, {}, {}, QStringLiteral("bob@example.com"), QStringLiteral("waits"),
        QStringLiteral("old failure"));
    const int32_t notChosen = queueMail(sink.server(), {}, {}, QStringLiteral("cid@example.com"), QStringLiteral("later"));

    // With false only the listed ids are resent. The 1 is the id of "goes", the first mail queued
    // in this test.
    mqResendEmails(false, { 1, refused, unreachable });
    EXPECT_EQ(receivedSubjects(sink), QStringList{ "goes" });
    EXPECT_EQ(subjectsInQueue(), (QStringList{ "refused", "waits", "later" }));
    // The index is looked up again by id because "goes" has left the queue and the later mails
    // have moved up by one.
    EXPECT_TRUE(
        gNetState.failedMails[size_t(mqFindFailedMail(refused))].Error.contains(QStringLiteral("550")));
    // No server answered for this account, so the mail keeps the error it was queued with instead
    // of getting a new one.
    EXPECT_EQ(
        gNetState.failedMails[size_t(mqFindFailedMail(unreachable))].Error, QStringLiteral("old failure"));
    EXPECT_EQ(
        gNetState.failedMails[size_t(mqFindFailedMail(notChosen))].Error, QStringLiteral("Not connected"));
}

TEST(FailedMailsPanel, WhileAResendRunsASecondResendAndRemovalDoNothing)
{
    ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
    SmtpSink sink;
    ASSERT_TRUE(sink.start());
    queueMail(sink.server(), {}, {}, QStringLiteral("ann@example.com"), QStringLiteral("once"));
    ui::Form window;
    window.resize(560, 351);
    auto* panel = new FailedMailsPanel(&window);
    panel->resize(window.size());
    window.show();
    // The row is selected so that the click on Remove during the resend has something it could
    // take; without a selection the check would prove nothing.
    panel->MailsList->Item(1)->setSelected(true);

    int nested = 0;
    QString tagWhileRunning;
    // Declared after the variables the lambda captures, so it is destroyed before them and the
    // connection ends with it.
    QObject context;
    QObject::connect(&failedMailsSignals(), &FailedMailsSignals::resendRunning, &context, [&](bool running) {
        // Only the first start signal gets past this line. A signal with false returns before
        // nested is counted, and a second start returns at once, which keeps the nested call below
        // from recursing.
        if (!running || nested++ > 0)
            return;
        tagWhileRunning = panel->PWFrame->Tag();
        EXPECT_TRUE(panel->PWFrame->isVisible());
        EXPECT_FALSE(driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/failed-mails-resending.png")).isEmpty());
        // Runs inside the outer resend, because the signal is handled while that one is under way.
        // If it did send, "once" would reach the sink twice.
        mqResendEmails(true);
        driver::click(panel->RemoveButt);
        EXPECT_EQ(gNetState.failedMails.size(), 1u);
    });
    driver::click(panel->ResendAllButt);
    EXPECT_EQ(tagWhileRunning, QStringLiteral("1"));
    EXPECT_EQ(receivedSubjects(sink), QStringList{ "once" });
    EXPECT_FALSE(mqResendRunning());
    EXPECT_TRUE(panel->PWFrame->isHidden());
    EXPECT_EQ(panel->MailsList->ItemCount(), 0);
}

TEST(FailedMailsPanel, RowsFollowTheQueueAndRemoveTakesExactlyTheSelected)
{
    ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
    // Queued before the panel exists, while the next two come after, so both the first filling and
    // the later updates of the list are covered.
    queueMail(QStringLiteral("smtp.example.com"), QStringLiteral("ann"), QStringLiteral("pw"),
        QStringLiteral("ann@example.com"), QStringLiteral("Stock report"), QStringLiteral("Not connected"));
    ui::Form window;
    window.resize(560, 351);
    auto* panel = new FailedMailsPanel(&window);
    panel->resize(window.size());
    queueMail(QStringLiteral("smtp.example.com"), QStringLiteral("ann"), QStringLiteral("pw"),
        QStringLiteral("bob@example.com; cid@example.com"), QStringLiteral("Invoice 2026-114"),
        QStringLiteral("550 No such user here"));
    // Called directly because queueMail has no way to pass attachments.
    mqAddFailedMail(QStringLiteral("mail.example.org:587"), QStringLiteral("shop"), QStringLiteral("pw"),
        QStringLiteral("body"), QStringLiteral("Price list"), QStringLiteral("shop@example.com"),
        QStringLiteral("dora@example.org"), QString(), QString(), true,
        { QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf") }, QStringLiteral("Timeout was reached"));

    ui::ListView* list = panel->MailsList;
    ASSERT_EQ(list->ItemCount(), 3);
    // Rows are found by a key made of "mail" and the mail's id, which stays valid when other rows
    // go.
    const QTreeWidgetItem* third = list->Item(QStringLiteral("mail3"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(0), QStringLiteral("mail.example.org:587"));
    EXPECT_EQ(ui::ListView::SubItem(third, 2), QStringLiteral("dora@example.org"));
    EXPECT_EQ(ui::ListView::SubItem(third, 3), QStringLiteral("Price list"));
    // This column holds the number of attachments, two here, not their names.
    EXPECT_EQ(ui::ListView::SubItem(third, 4), QStringLiteral("2"));
    EXPECT_EQ(ui::ListView::SubItem(third, 5), QStringLiteral("Timeout was reached"));
    EXPECT_TRUE(panel->RemoveButt->isEnabled());
    EXPECT_EQ(list->headerItem()->text(5), QStringLiteral("Error"));

    window.show();
    list->Item(QStringLiteral("mail2"))->setSelected(true);
    const QString shot = driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/failed-mails-panel.png"));
    EXPECT_FALSE(shot.isEmpty());

    // Adds to the selection made above, so the click removes mails 1 and 2 together and leaves
    // just the third.
    list->Item(QStringLiteral("mail1"))->setSelected(true);
    driver::click(panel->RemoveButt);
    EXPECT_EQ(subjectsInQueue(), QStringList{ "Price list" });
    EXPECT_EQ(list->ItemCount(), 1);
    EXPECT_NE(list->Item(QStringLiteral("mail3")), nullptr);
    EXPECT_EQ(queueMail(QStringLiteral("s"), {}, {}, QStringLiteral("x@example.com"), QStringLiteral("next")), 4);
    EXPECT_NE(list->Item(QStringLiteral("mail4")), nullptr);

    // These removals bypass the panel's buttons, so the list has to learn of them from the queue.
    mqRemoveFailedMail(3);
    mqRemoveFailedMail(4);
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_FALSE(panel->ResendAllButt->isEnabled());
    EXPECT_FALSE(panel->ResendButt->isEnabled());
    EXPECT_FALSE(panel->RemoveButt->isEnabled());
}
