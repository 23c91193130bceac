/*
 * Sends mail through the SMTP client to a receiver process on the loopback address and compares
 * three views of the result: the text the client returns, what the receiver stored, and what is
 * left in gNetState and the log window. smtpConnect takes the server and account; smtpSendMail
 * takes neither, so a connection attempt has to come first, and its outcome stays in gNetState. An
 * empty return from smtpSendMail means the message was accepted, any other text is the reason it
 * was not. The last argument of smtpSendMail decides whether a failed message goes to
 * gNetState.failedMails, a queue the tests expect to find empty when they begin.
 */
#include "base/Log.h"
#include "net/FailedMails.h"
#include "net/SmtpClient.h"

#include "SmtpSink.h"
#include "net/NetState.h"
#include "support/QStringPrinting.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace korva;
using korva::testing::SmtpSink;

namespace {

QString logText()
{
    // Kind and text are joined by one blank, so a single search can check both, as in "error SMTP
    // Mail Error: ...", and a search for a password covers the whole log.
    QStringList lines;
    for (const LogRow& row : logWindowRows())
        lines << row.kind + QLatin1Char(' ') + row.text;
    return lines.join(QLatin1Char('\n'));
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = korva::testing::tempPath(name);
    korva::testing::writeTestFile(path, bytes);
    return path;
}

QString header(const QJsonObject& mail, const char* name)
{
    // A header the receiver did not store reads as an empty string, because each missing JSON
    // value converts to an empty one. That is how the test sees that no Bcc header was sent.
    return mail[QStringLiteral("headers")].toObject()[QLatin1String(name)].toString();
}

} // namespace

TEST(SmtpSend, AMailWithTwoAttachmentsArrivesWhole)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start());
    QByteArray binary;
    // 7 and 256 share no factor, so the values 0, 7, 14 ... run through all 256 byte values before
    // they repeat. Zero bytes, CR and LF are among them, and 70000 bytes hold more than 273 such
    // rounds.
    for (int i = 0; i < 70000; ++i)
        binary += char(i * 7 % 256);
    const QString picture = writeFile(QStringLiteral("stock.bin"), binary);
    // A line holding just a dot ends the message in SMTP, so it must be protected on the way and
    // come back unchanged. The file also ends in a bare LF, which must not become CRLF, and its
    // name has blanks and a non-ASCII letter.
    const QString notes = writeFile(QStringLiteral("Notizen über Lager.txt"), "line one\r\n.\r\nline three\n");

    ASSERT_TRUE(smtpConnect(sink.server(), QString(), QString(), false));
    // The body has the same lone dot, letters outside ASCII and a last line of 200 characters
    // without a break, so whatever folding or encoding the transfer uses must be fully undone at
    // the other end.
    const QString body = QStringLiteral("Dear Ann,\r\n.\r\nthe stock of Grüße is low.\r\n") + QString(200, QLatin1Char('x'));
    EXPECT_EQ(smtpSendMail(QStringLiteral("ann@example.com"), QStringLiteral("Ann Öberg"),
                  QStringLiteral("shop@example.com"), QStringLiteral("boss@example.com, audit@example.com"),
                  QStringLiteral("Bestand: Grüße"), body, { picture, notes }, 1),
        QString());
    smtpDisConnect();

    const QList<QJsonObject> mails = sink.mails();
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject& mail = mails[0];
    EXPECT_EQ(mail[QStringLiteral("mail_from")].toString(), QStringLiteral("shop@example.com"));
    // The envelope lists the addressee first and then the blind copies in the order given. They
    // may appear only here; the bcc header checked below has to be empty.
    EXPECT_EQ(mail[QStringLiteral("rcpt_tos")].toArray().toVariantList(),
        (QVariantList{ "ann@example.com", "boss@example.com", "audit@example.com" }));
    EXPECT_EQ(header(mail, "subject"), QStringLiteral("Bestand: Grüße"));
    EXPECT_EQ(header(mail, "to"), QStringLiteral("Ann Öberg <ann@example.com>"));
    EXPECT_EQ(header(mail, "reply-to"), QStringLiteral("shop@example.com"));
    EXPECT_TRUE(header(mail, "bcc").isEmpty());
    EXPECT_FALSE(header(mail, "date").isEmpty());
    EXPECT_FALSE(header(mail, "message-id").isEmpty());
    EXPECT_EQ(mail[QStringLiteral("body")].toString(), body);
    // The headers object holds one value per name and would hide a header sent twice, so the count
    // is taken from the separate list of names.
    const QVariantList names = mail[QStringLiteral("header_names")].toArray().toVariantList();
    for (const char* name : { "date", "from", "to", "reply-to", "subject", "message-id", "mime-version" })
        EXPECT_EQ(names.count(QString::fromLatin1(name)), 1) << name;

    const QJsonArray files = mail[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].toObject()[QStringLiteral("filename")].toString(), QStringLiteral("stock.bin"));
    // The receiver stores attachment bytes as base64 inside its JSON, so they are decoded before
    // the comparison.
    EXPECT_EQ(QByteArray::fromBase64(files[0].toObject()[QStringLiteral("data")].toString().toLatin1()), binary);
    EXPECT_EQ(files[1].toObject()[QStringLiteral("filename")].toString(), QStringLiteral("Notizen über Lager.txt"));
    EXPECT_EQ(files[1].toObject()[QStringLiteral("type")].toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(QByteArray::fromBase64(files[1].toObject()[QStringLiteral("data")].toString().toLatin1()),
        QByteArray("line one\r\n.\r\nline three\n"));
    // The queue flag was 1, yet a delivered message leaves nothing in the queue.
    EXPECT_TRUE(gNetState.failedMails.empty());
}

TEST(SmtpSend, MessagesOfAMailingShareOneConnectionAndARefusalQueuesOnlyItsMessage)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start());
    ASSERT_TRUE(smtpConnect(sink.server(), QString(), QString(), false));
    const QString from = QStringLiteral("shop@example.com");
    for (const char* subject : { "one", "two" })
        EXPECT_EQ(smtpSendMail(QStringLiteral("ann@example.com"), {}, from, {}, QString::fromLatin1(subject),
                      QStringLiteral("text"), {}, 1),
            QString());
    // The count comes from the greetings the receiver saw: two messages, one greeting.
    EXPECT_EQ(sink.connections(), 1);

    // The receiver turns this recipient down, and its reply code 550 must reach the caller in the
    // returned text.
    const QString refused = smtpSendMail(
        QStringLiteral("refused@example.com"), {}, from, {}, QStringLiteral("three"), QStringLiteral("3"), {}, 1);
    EXPECT_TRUE(refused.contains(QStringLiteral("550"))) << refused;
    // A line break in the subject would begin a new header line, here a Bcc to a stranger. The
    // client rejects the text itself, and flag 0 keeps the message out of the queue.
    const QString broken = smtpSendMail(QStringLiteral("ann@example.com"), {}, from, {},
        QStringLiteral("four\r\nBcc: eve@evil.example"), QStringLiteral("4"), {}, 0);
    EXPECT_EQ(broken, QStringLiteral("Subject: the text holds a line break"));
    // A refusal closes the connection; the next message opens another by itself.
    EXPECT_EQ(smtpSendMail(QStringLiteral("bob@example.com"), {}, from, {}, QStringLiteral("five"), QStringLiteral("5"), {}, 1),
        QString());
    smtpDisConnect();

    // "one", "two" and "five" arrived; "three" was refused by the server and "four" by the client.
    EXPECT_EQ(sink.mails().size(), 3);
    EXPECT_EQ(sink.connections(), 2);
    // The refusal was queued with its account; the broken subject was not (queue flag 0).
    ASSERT_EQ(gNetState.failedMails.size(), 1u);
    EXPECT_EQ(gNetState.failedMails[0].Subject, QStringLiteral("three"));
    EXPECT_EQ(gNetState.failedMails[0].Server, sink.server());
    EXPECT_EQ(gNetState.failedMails[0].Error, refused);
    EXPECT_TRUE(logText().contains(QStringLiteral("error SMTP Mail Error: ") + refused));
}

TEST(SmtpSend, WithoutAConnectionEachMessageFailsAsNotConnected)
{
    const quint16 port = SmtpSink::freePort(); // nothing listens there
    bool needLogin = true;
    EXPECT_FALSE(smtpConnect(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("ann"),
        QStringLiteral("pa55word"), needLogin));
    EXPECT_FALSE(gNetState.poSendMailErrorSS.isEmpty());
    EXPECT_FALSE(gNetState.poSendMailConnected);
    // The reason for the failed connection is kept here, since the log must show this text while
    // the sends return the plain "Not connected".
    const QString failure = gNetState.poSendMailErrorSS;

    const QString from = QStringLiteral("shop@example.com");
    EXPECT_EQ(smtpSendMail(QStringLiteral("a@example.com"), {}, from, QStringLiteral("b@example.com, c@example.com"),
                  QStringLiteral("queued"), QStringLiteral("body"), { QStringLiteral("/tmp/x.pdf") }, 1),
        QStringLiteral("Not connected"));
    EXPECT_EQ(smtpSendMail(QStringLiteral("a@example.com"), {}, from, {}, QStringLiteral("dropped"), {}, {}, 0),
        QStringLiteral("Not connected"));
    // Two messages failed but only the one sent with flag 1 is queued.
    ASSERT_EQ(gNetState.failedMails.size(), 1u);
    const FailedMail& queued = gNetState.failedMails[0];
    EXPECT_EQ(queued.Id, 1);
    // Server, login and password were given to smtpConnect alone, so the queue entry takes them
    // from the last attempt even though that attempt failed.
    EXPECT_EQ(queued.Server, QStringLiteral("127.0.0.1:%1").arg(port));
    EXPECT_EQ(queued.Login, QStringLiteral("ann"));
    EXPECT_EQ(queued.Password, QStringLiteral("pa55word"));
    EXPECT_TRUE(queued.NeedLogin);
    // The blind copies were passed with a comma between them and are queued with a semicolon.
    EXPECT_EQ(queued.Bcc, QStringLiteral("b@example.com; c@example.com"));
    EXPECT_EQ(queued.Attachments, QStringList{ QStringLiteral("/tmp/x.pdf") });
    EXPECT_EQ(queued.Error, QStringLiteral("Not connected"));
    EXPECT_TRUE(logText().contains(QStringLiteral("error SMTP Mail Error: ") + failure));
    EXPECT_FALSE(logText().contains(QStringLiteral("pa55word")));
}

TEST(SmtpSend, TheServerIsCheckedBeforeItIsUsed)
{
    // Only a host with an optional port is accepted: an empty text, a path, a user, a scheme, a
    // query and a blank are each turned down.
    for (const char* server : { "", "mail.example.com/path", "user@mail.example.com", "http://mail.example.com",
             "mail.example.com?x=1", "mail example.com" }) {
        SCOPED_TRACE(server);
        EXPECT_FALSE(smtpConnect(QString::fromLatin1(server), {}, {}, false));
        EXPECT_TRUE(gNetState.poSendMailErrorSS.startsWith(QStringLiteral("Invalid SMTP server: ")));
    }
    // The rejected text is quoted in the error, so a password written into it must be masked:
    // "ann:pa55@" becomes "ann:***@".
    EXPECT_FALSE(smtpConnect(QStringLiteral("ann:pa55@mail.example.com"), QStringLiteral("ann"), QStringLiteral("pa55"), true));
    EXPECT_EQ(gNetState.poSendMailErrorSS, QStringLiteral("Invalid SMTP server: ann:***@mail.example.com"));
}

TEST(SmtpSend, ALoginIsMadeWhenAskedAndAWrongOneFailsTheConnection)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("ann:s3cret")));
    EXPECT_FALSE(smtpConnect(sink.server(), QStringLiteral("ann"), QStringLiteral("wrong"), true));
    // The error may tell that the login failed but must not repeat the password that was tried.
    EXPECT_FALSE(gNetState.poSendMailErrorSS.contains(QStringLiteral("wrong")));
    // Without the switch no login is made, and the server refuses the message.
    ASSERT_TRUE(smtpConnect(sink.server(), QStringLiteral("ann"), QStringLiteral("s3cret"), false));
    EXPECT_TRUE(smtpSendMail(QStringLiteral("bob@example.com"), {}, QStringLiteral("ann@example.com"), {},
        QStringLiteral("hi"), QStringLiteral("text"), {}, 0)
                    .contains(QStringLiteral("530")));
    // This connects again without smtpDisConnect, and the new attempt with a login has to replace
    // the connection made without one.
    ASSERT_TRUE(smtpConnect(sink.server(), QStringLiteral("ann"), QStringLiteral("s3cret"), true));
    EXPECT_EQ(smtpSendMail(QStringLiteral("bob@example.com"), {}, QStringLiteral("ann@example.com"), {},
                  QStringLiteral("hi"), QStringLiteral("text"), {}, 1),
        QString());
    smtpDisConnect();
    // Only the message sent after the login was stored; the one answered with 530 left nothing.
    ASSERT_EQ(sink.mails().size(), 1);
    EXPECT_EQ(sink.mails()[0][QStringLiteral("login")].toString(), QStringLiteral("ann"));
    EXPECT_FALSE(logText().contains(QStringLiteral("s3cret")));
}

TEST(SmtpSend, AnOfferedEncryptionIsTakenAndItsCertificateChecked)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start({}, true));
    // The server offers STARTTLS with a certificate nobody vouches for: the link is refused
    // rather than used unchecked or in the clear.
    EXPECT_FALSE(smtpConnect(sink.server(), {}, {}, false));
    EXPECT_TRUE(gNetState.poSendMailErrorSS.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
        << gNetState.poSendMailErrorSS;
    // One greeting in all shows that the client gave up after the certificate check and did not
    // come back for an unencrypted try.
    EXPECT_EQ(sink.connections(), 1);
}
