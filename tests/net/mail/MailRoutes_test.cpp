/*
 * Runs mailings from ieMailBegin through mailSend to mailEnd and checks where each message ends
 * up. One settings string goes through all three calls; ieMailBegin also writes to it, clearing or
 * filling the mail_s_ overrides that mailSend reads later. The value of mail_send_via picks the
 * route: 2 talks SMTP to an SmtpSink, 0 or no value opens a mailto address caught by
 * DesktopCatcher, and 1 does so too but also keeps drafts in a maildir store. SMTP messages that
 * fail land in gNetState.failedMails. Some tests change process-wide state, such as PATH or
 * gProgram.settingsPar.
 */
#include "net/MailRoutes.h"

#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "net/FailedMails.h"
#include "platform/ui/testing/Driver.h"
#include "store/RecordData.h"

#include "SmtpSink.h"
#include "base/Program.h"
#include "net/NetState.h"
#include "support/DesktopCatcher.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QMessageBox>
#include <QPushButton>
#include <QUrlQuery>

using namespace korva;
using korva::testing::SmtpSink;
namespace driver = korva::ui::testing;

namespace {

// Keys that are not given stay unset, and the code under test then uses its defaults; without
// mail_send_via, for example, a mailing takes the desktop route.
QString settingsOf(std::initializer_list<std::pair<const char*, QString>> entries)
{
    QString settings;
    for (const auto& [key, value] : entries)
        ParSet(settings, QLatin1String(key), value);
    return settings;
}

// Both kind and text must match in full; a row that merely contains the text does not count.
bool logHas(const QString& kind, const QString& text)
{
    for (const LogRow& row : logWindowRows())
        if (row.kind == kind && row.text == text)
            return true;
    return false;
}

// The messages of a maildir folder of the store, new and seen.
QStringList messagesIn(const QString& folder)
{
    // Files from "new" come before those from "cur", each group sorted by file name. A folder that
    // does not exist gives an empty list, so a check for emptiness also holds when the store never
    // made the folder.
    QStringList texts;
    for (const char* sub : { "/new", "/cur" })
        for (const QFileInfo& file : QDir(folder + QLatin1String(sub)).entryInfoList(QDir::Files, QDir::Name)) {
            QFile message(file.filePath());
            if (message.open(QIODevice::ReadOnly))
                texts << QString::fromUtf8(message.readAll());
        }
    return texts;
}

// Reads the envelope recipients rather than the To header, which is the place where blind copies
// show up.
QVariantList recipientsOf(const QJsonObject& mail) { return mail[QStringLiteral("rcpt_tos")].toArray().toVariantList(); }

// Supplies the record and variables that ieMailBegin asks for. Googletest builds a new fixture for
// each test, so both start out default-constructed.
class MailRoutes : public ::testing::Test {
protected:
    RecordData record;
    VarStore vars;
};

} // namespace

TEST_F(MailRoutes, AnSmtpMailingWithTheServerDownQueuesItsMessagesForALaterResend)
{
    // The address is already known before start(), so the settings can name a server that does not
    // answer yet and comes up later in the test.
    SmtpSink sink;
    QString settings = settingsOf({ { "mail_send_via", QStringLiteral("2") }, { "smtp_server", sink.server() } });
    // The last argument set to true asks for a connection test, which fails at once when the
    // server is down. With false, as below, the mailing may begin and its messages go to the
    // queue.
    EXPECT_FALSE(ieMailBegin(settings, record, vars, true));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("Connecting to mail service - failed")));

    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    for (const char* to : { "ann@example.com", "bob@example.com" })
        mailSend(settings, QString::fromLatin1(to), {}, QStringLiteral("Reminder"), QStringLiteral("Text"), {},
            QStringLiteral("shop@example.com"), {});
    mailEnd(settings);
    ASSERT_EQ(gNetState.failedMails.size(), 2u);
    EXPECT_EQ(gNetState.failedMails[1].Error, QStringLiteral("Not connected"));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("SMTP Error: Not connected")));

    ASSERT_TRUE(sink.start());
    mqResendEmails(true);
    EXPECT_TRUE(gNetState.failedMails.empty());
    ASSERT_EQ(sink.mails().size(), 2);
    // The resend takes the queue from its end, so bob's message, queued second, arrives first.
    EXPECT_EQ(recipientsOf(sink.mails()[0]), QVariantList{ "bob@example.com" });
}

TEST_F(MailRoutes, AnSmtpMailingLogsInAndTheBlindCopyOverrideReplacesTheCallersCopies)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("shop:pw")));
    // The login flag is given as the number text "1.0", which must count as set. The mail_s_bcc
    // value is a leftover that ieMailBegin has to remove, or it would replace the copies of the
    // first message.
    QString settings = settingsOf({ { "mail_send_via", QStringLiteral("2") }, { "smtp_server", sink.server() },
        { "smtp_login", QStringLiteral("shop") }, { "smtp_password", QStringLiteral("pw") },
        { "smtp_need_login", QStringLiteral("1.0") }, { "mail_s_bcc", QStringLiteral("stale@example.com") } });
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    EXPECT_EQ(ParGet(settings, QStringLiteral("mail_s_bcc")), QString()) << "the preparation clears the overrides";
    mailSend(settings, QStringLiteral("ann@example.com"), QStringLiteral("Ann"), QStringLiteral("First"),
        QStringLiteral("1"), {}, QStringLiteral("shop@example.com"), QStringLiteral("copy@example.com"));
    // Set after ieMailBegin, since the preparation would wipe it. From here on the override wins
    // over the copy address passed to mailSend: bob's message goes to boss@ and not to copy@.
    ParSet(settings, QStringLiteral("mail_s_bcc"), QStringLiteral("boss@example.com"));
    mailSend(settings, QStringLiteral("bob@example.com"), {}, QStringLiteral("Second"), QStringLiteral("2"), {},
        QStringLiteral("shop@example.com"), QStringLiteral("copy@example.com"));
    mailEnd(settings);

    const QList<QJsonObject> mails = sink.mails();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(recipientsOf(mails[0]), (QVariantList{ "ann@example.com", "copy@example.com" }));
    EXPECT_EQ(recipientsOf(mails[1]), (QVariantList{ "bob@example.com", "boss@example.com" }));
    // A single login for two messages shows that the mailing keeps its connection open between
    // them.
    EXPECT_EQ(sink.logins(), QStringList{ "shop" });
    EXPECT_TRUE(gNetState.failedMails.empty());

    // A text that is not a number counts as not set, so no login is tried even though name and
    // password are still in the settings.
    ParSet(settings, QStringLiteral("smtp_need_login"), QStringLiteral("yes"));
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    mailSend(settings, QStringLiteral("cid@example.com"), {}, QStringLiteral("Third"), QStringLiteral("3"), {},
        QStringLiteral("shop@example.com"), {});
    mailEnd(settings);
    ASSERT_EQ(gNetState.failedMails.size(), 1u) << "without a login the server refuses the message";
    // The queued mail carries the flag as it was read, not the "yes" text from the settings.
    EXPECT_FALSE(gNetState.failedMails[0].NeedLogin);
}

TEST_F(MailRoutes, TheDeveloperSwitchStopsTheMailingBeforeAnyConnection)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start());
    MainForm& main = MainForm::load();
    // Both kinds of begin must refuse while this is set, the real mailing and the connection test
    // alike.
    main.DebugCheck(2)->setValue(1);
    QString settings = settingsOf({ { "mail_send_via", QStringLiteral("2") }, { "smtp_server", sink.server() } });
    EXPECT_FALSE(ieMailBegin(settings, record, vars, false));
    EXPECT_FALSE(ieMailBegin(settings, record, vars, true));
    // Switched back so that the same settings can then succeed, which shows that the switch alone
    // caused the refusals.
    main.DebugCheck(2)->setValue(0);
    EXPECT_EQ(sink.connections(), 0);
    EXPECT_TRUE(ieMailBegin(settings, record, vars, true));
    mailEnd(settings);
    // The connection test opens one connection, and mailEnd adds none.
    EXPECT_EQ(sink.connections(), 1);
}

TEST_F(MailRoutes, TheDesktopRouteOpensAMailtoAddressWithoutSenderOrBlindCopies)
{
    korva::testing::DesktopCatcher catcher(QStringLiteral("mailto"));
    QString settings = settingsOf({ { "mail_recipient_list", QStringLiteral("1") } });
    EXPECT_TRUE(ieMailBegin(settings, record, vars, true)) << "a connection test chooses no recipients";
    ParSet(settings, QStringLiteral("mail_recipient_list"), QStringLiteral("0"));
    // A leftover from an earlier mailing, which the next ieMailBegin must clear so that it cannot
    // redirect the new one.
    ParSet(settings, QStringLiteral("mail_s_recipients"), QStringLiteral("old@example.com"));
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    EXPECT_EQ(ParGet(settings, QStringLiteral("mail_s_recipients")), QString());

    // The semicolon between recipients becomes a comma in the address, Bob's display name is
    // dropped and the plus sign in his address has to survive.
    mailSend(settings, QStringLiteral("ann@example.com; Bob <bob+stock@example.com>"), QStringLiteral("Ann"),
        QStringLiteral("Stock & prices = 100%?"), QStringLiteral("Line 1\nGrüße"), {},
        QStringLiteral("shop@example.com"), QStringLiteral("boss@example.com"));
    ASSERT_EQ(catcher.opened.size(), 1);
    const QUrl url = catcher.opened[0];
    EXPECT_EQ(url.path(), QStringLiteral("ann@example.com,bob+stock@example.com"));
    const QUrlQuery query(url);
    // The subject holds &, = and %, which have a meaning of their own in a query. Unless they were
    // escaped, the value would end at the &, so the fully decoded text is compared with the
    // original.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Stock & prices = 100%?"));
    // A bare line feed in the body is turned into CR LF, the line break that mailto bodies use.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Line 1\r\nGrüße"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("bcc")));

    QString shown;
    // Has to be set up before mailSend, because the message box is modal and holds that call until
    // it is answered.
    driver::answerNextModal([&shown](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // Put into a mailto address as it stands, the & would start a new field and add a hidden
    // recipient. The whole entry is refused and shown to the user instead.
    mailSend(settings, QStringLiteral("ann@example.com&bcc=eve@evil.example"), {}, QStringLiteral("s"), {}, {}, {}, {});
    EXPECT_EQ(shown, QStringLiteral("Invalid address: ann@example.com&bcc=eve@evil.example"));

    // An unknown route number still lets the mailing begin; mailSend then does nothing. The count
    // of 1 checked at the end also covers the refused address above.
    ParSet(settings, QStringLiteral("mail_send_via"), QStringLiteral("7"));
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    mailSend(settings, QStringLiteral("ann@example.com"), {}, QStringLiteral("s"), {}, {}, {}, {});
    mailEnd(settings);
    EXPECT_EQ(catcher.opened.size(), 1) << "a route of another number sends nothing";
}

TEST_F(MailRoutes, AttachmentsOnTheDesktopRouteGoThroughXdgEmail)
{
    // A stand-in for the desktop's xdg-email that writes down what it was given.
    const QString bin = korva::testing::tempPath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString argsFile = korva::testing::tempPath(QStringLiteral("xdg-email-args"));
    const QString script = bin + QStringLiteral("/xdg-email");
    // Writes one argument per line to a .part file and renames it when done. The test waits only
    // for the final name to exist, so without the rename it could read a half-written file. Each
    // %1 in the text is replaced by the same path.
    korva::testing::writeTestFile(script,
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(argsFile).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front so that this script is found before an installed xdg-email, while the old
    // entries stay because the script itself needs mv.
    qputenv("PATH", bin.toUtf8() + ':' + path);
    // The space in the name checks that the path arrives as one argument and is not split in two.
    const QString attachment = korva::testing::tempPath(QStringLiteral("price list.pdf"));
    korva::testing::writeTestFile(attachment, "%PDF");

    korva::testing::DesktopCatcher catcher(QStringLiteral("mailto"));
    // Left empty on purpose, as the desktop route is the default.
    QString settings;
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    mailSend(settings, QStringLiteral("ann@example.com"), {}, QStringLiteral("Prices"), QStringLiteral("See the file"),
        { attachment }, QStringLiteral("shop@example.com"), {});
    mailEnd(settings);
    // Put back before the assertions below, since a failed one ends the test at that point.
    qputenv("PATH", path);

    QFile args(argsFile);
    // The program runs as a process of its own and may still be working when mailEnd returns.
    ASSERT_TRUE(ui::testing::waitFor([&] { return args.exists(); })) << "the mail program was not started";
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{ "--utf8", "--subject", "Prices", "--body", "See the file", "--attach", attachment,
            "ann@example.com" }));
    // The message must go out one way only, not through a mailto address as well.
    EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST_F(MailRoutes, TheStoreRouteHandsTheMessageToTheMailProgramOrKeepsADraft)
{
    const QString root = korva::testing::tempPath(QStringLiteral("store"));
    QDir().mkpath(root);
    // Points the mail store at a temporary folder. The value lives in the program's settings, not
    // in the mailing's, so the SMTP mailing at the end of this test uses the same store.
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), root);
    // A vCard group with two members. The mailing finds it by its FN value, "Team", and replaces
    // the name with the member addresses.
    korva::testing::writeTestFile(root + QStringLiteral("/contacts.vcf"),
        "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Team\r\nUID:team\r\n"
        "MEMBER:mailto:a@example.com\r\nMEMBER:mailto:b@example.com\r\nEND:VCARD\r\n");
    korva::testing::DesktopCatcher catcher(QStringLiteral("mailto"));

    QString settings = settingsOf({ { "mail_send_via", QStringLiteral("1") }, { "mail_bcc_list", QStringLiteral("2") },
        { "mail_bcc_distr_list", QStringLiteral("Team") } });
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    // Here ieMailBegin fills the override instead of leaving it empty, so the copy address given
    // to mailSend below is replaced.
    EXPECT_EQ(ParGet(settings, QStringLiteral("mail_s_bcc")), QStringLiteral("a@example.com;b@example.com"));
    mailSend(settings, QStringLiteral("ann@example.com"), {}, QStringLiteral("Sent one"), QStringLiteral("Text"), {},
        QStringLiteral("shop@example.com"), QStringLiteral("replaced@example.com"));
    ASSERT_EQ(catcher.opened.size(), 1);
    // Unlike the plain desktop route, this one passes blind copies on in the mailto address, with
    // commas in place of semicolons.
    EXPECT_EQ(QUrlQuery(catcher.opened[0]).queryItemValue(QStringLiteral("bcc")), QStringLiteral("a@example.com,b@example.com"));
    EXPECT_TRUE(messagesIn(root + QStringLiteral("/.Sent")).isEmpty()) << "the user may never send it";
    const QStringList opened = messagesIn(root + QStringLiteral("/.Drafts"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].contains(QStringLiteral("Subject: Sent one")));

    // Changed in the middle of the mailing, and the next mailSend already obeys it: the message is
    // written as a draft and not opened.
    ParSet(settings, QStringLiteral("mail_save_outlook"), QStringLiteral("1"));
    mailSend(settings, QStringLiteral("ann@example.com"), {}, QStringLiteral("Kept only"), QStringLiteral("Text"), {},
        QStringLiteral("shop@example.com"), {});
    mailEnd(settings);
    EXPECT_EQ(catcher.opened.size(), 1) << "with a kept copy the store's route sends nothing";
    // One draft from the message that was opened and one from the message that was only kept.
    ASSERT_EQ(messagesIn(root + QStringLiteral("/.Drafts")).size(), 2);

    ParSet(settings, QStringLiteral("mail_bcc_distr_list"), QStringLiteral("Nobody"));
    // The missing list brings up a modal window inside ieMailBegin, so the answer has to be ready
    // before the call.
    driver::answerNextModal([](QWidget* w) { w->close(); });
    EXPECT_FALSE(ieMailBegin(settings, record, vars, false)) << "a missing list refuses the mailing";

    // The SMTP route sends and keeps a copy as a draft.
    SmtpSink sink;
    ASSERT_TRUE(sink.start());
    QString smtp = settingsOf({ { "mail_send_via", QStringLiteral("2") }, { "smtp_server", sink.server() },
        { "mail_save_outlook", QStringLiteral("1") } });
    ASSERT_TRUE(ieMailBegin(smtp, record, vars, false));
    mailSend(smtp, QStringLiteral("bob@example.com"), {}, QStringLiteral("Copied"), QStringLiteral("Text"), {},
        QStringLiteral("shop@example.com"), {});
    mailEnd(smtp);
    EXPECT_EQ(sink.mails().size(), 1);
    const QStringList drafts = messagesIn(root + QStringLiteral("/.Drafts"));
    // Two drafts from the store route plus this copy; the refused mailing in between added none.
    ASSERT_EQ(drafts.size(), 3);
    // The drafts are joined because their order follows the file names, so the new one need not be
    // the last.
    EXPECT_TRUE(drafts.join(QString()).contains(QStringLiteral("Subject: Copied")));
}

TEST_F(MailRoutes, AMailingThroughTheMailProgramOpensABoundedNumberOfMessagesAndSaysWhatWasNotSent)
{
    korva::testing::DesktopCatcher catcher(QStringLiteral("mailto"));
    for (const char* route : { "0", "1" }) {
        // The catcher is shared by both passes, so it is emptied to let each route count from
        // zero.
        catcher.opened.clear();
        // Each route gets its own store, so files kept in one pass cannot affect the checks of the
        // other.
        const QString root = korva::testing::tempPath(QStringLiteral("store") + QLatin1String(route));
        QDir().mkpath(root);
        ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), root);
        QString settings = settingsOf({ { "mail_send_via", QString::fromLatin1(route) } });
        ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
        for (int m = 0; m < 500; ++m)
            mailSend(settings, QStringLiteral("r%1@example.com").arg(m), {}, QStringLiteral("Notice"), {}, {}, {}, {});
        QString shown;
        // Set up only after all 500 calls, since the surplus messages are held back silently and
        // the report appears in mailEnd.
        korva::testing::answerMessage(&shown);
        mailEnd(settings);
        EXPECT_EQ(catcher.opened.size(), 10) << route;
        // 500 messages minus the 10 that were opened leaves 490 to report.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("490 of the mailing's 500 messages were not sent"))) << shown;
        EXPECT_TRUE(messagesIn(root + QStringLiteral("/.Sent")).isEmpty()) << route;
    }

    // The next mailing starts its count afresh and says nothing when all went out.
    QString settings;
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    mailSend(settings, QStringLiteral("ann@example.com"), {}, QStringLiteral("One"), {}, {}, {}, {});
    mailEnd(settings);
    // The 10 of the last pass are still in the catcher, so one more makes 11. A limit counted over
    // several mailings would have stopped this message.
    EXPECT_EQ(catcher.opened.size(), 11);
}

TEST_F(MailRoutes, WithoutXdgEmailAMessageWithAttachmentsIsRefusedNotOpenedWithoutThem)
{
    const QString bin = korva::testing::tempPath(QStringLiteral("empty-bin"));
    QDir().mkpath(bin);
    const QByteArray path = qgetenv("PATH");
    // Replaces PATH altogether instead of extending it, so that an xdg-email installed on the
    // machine is not found either.
    qputenv("PATH", bin.toUtf8());
    const QString attachment = korva::testing::tempPath(QStringLiteral("prices.pdf"));
    korva::testing::writeTestFile(attachment, "%PDF");

    korva::testing::DesktopCatcher catcher(QStringLiteral("mailto"));
    QString settings;
    ASSERT_TRUE(ieMailBegin(settings, record, vars, false));
    QString shown;
    korva::testing::answerMessage(&shown);
    mailSend(settings, QStringLiteral("ann@example.com"), {}, QStringLiteral("Prices"), QStringLiteral("See the file"),
        { attachment }, {}, {});
    mailEnd(settings);
    qputenv("PATH", path);
    // A mailto address would have opened the message without its file, so nothing may be opened,
    // and the user is told which program is needed.
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("xdg-email"))) << shown;
}
