// Reading received mails: encoded header words, addresses, the text among alternatives,
// attachments with their names in every form senders use, and cutting attachments out so that
// the rest of the message stays as it was.
#include "net/MailMessageRead.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// A mail as mail programs send it: a text with an HTML alternative, a picture with an encoded
// name, a quoted-printable text file named in the RFC 2231 form, and an attached message.
const QByteArray mixedMail = "From: =?ISO-8859-1?Q?J=F6rg_M=FCller?= <joerg@example.org>\r\n"
                             "To: \"Doe, Ann\" <ann@example.org>, bob@example.org (Bob B.)\r\n"
                             "Cc: team: carl@example.org, dora@example.org;\r\n"
                             "Reply-To: orders@example.org\r\n"
                             "Subject: =?UTF-8?B?T3JkZXIg4oSWIDQy?=\r\n"
                             " =?UTF-8?Q?_for_J=C3=BCrgen?=\r\n"
                             "Date: Tue, 1 Jul 2025 10:52:37 +0200 (CEST)\r\n"
                             "X-Priority: 1 (Highest)\r\n"
                             "MIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"outer\"\r\n"
                             "\r\n"
                             "This is a multi-part message.\r\n"
                             "--outer\r\n"
                             "Content-Type: multipart/alternative; boundary=inner\r\n"
                             "\r\n"
                             "--inner\r\n"
                             "Content-Type: text/plain; charset=iso-8859-1\r\n"
                             "Content-Transfer-Encoding: quoted-printable\r\n"
                             "\r\n"
                             "Gr=FC=DFe,=\r\n"
                             " two lines\r\n"
                             "--inner\r\n"
                             "Content-Type: text/html; charset=utf-8\r\n"
                             "\r\n"
                             "<p>Grüße, two lines</p>\r\n"
                             "--inner--\r\n"
                             "--outer\r\n"
                             "Content-Type: image/png; name=\"=?UTF-8?Q?Pl=C3=A4n.png?=\"\r\n"
                             "Content-Disposition: inline\r\n"
                             "Content-Transfer-Encoding: base64\r\n"
                             "\r\n"
                             "iVBORw0K\r\n"
                             "--outer\r\n"
                             "Content-Type: text/plain\r\n"
                             "Content-Disposition: attachment;\r\n"
                             " filename*0*=utf-8''R%C3%A9sum;\r\n"
                             " filename*1=\"e.txt\"\r\n"
                             "Content-Transfer-Encoding: quoted-printable\r\n"
                             "\r\n"
                             "a=3Db\r\n"
                             "--outer\r\n"
                             "Content-Type: message/rfc822\r\n"
                             "\r\n"
                             "Subject: inner\r\n"
                             "\r\n"
                             "inner body\r\n"
                             "--outer--\r\n"
                             "epilogue\r\n";

QStringList names(const QList<MailAddress>& list)
{
    QStringList out;
    for (const MailAddress& a : list)
        out << a.Name + QLatin1Char('|') + a.Address;
    return out;
}

} // namespace

TEST(MailHeaderText, DecodesEncodedWordsAndKeepsTheRest)
{
    // The inputs are raw header bytes and the expected texts are UTF-8. Some literals are split,
    // as in `"\x9f" "e"`, because a hex escape would otherwise swallow the following "e" as
    // another digit.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "plain text", "plain text" },
        { "=?utf-8?q?caf=C3=A9_au_lait?=", "café au lait" },
        { "=?ISO-8859-1?B?SuRnZXI=?= Bomb", "Jäger Bomb" },
        // Blanks between two encoded words belong to neither.
        { "=?UTF-8?Q?a?= \t =?UTF-8?Q?b?=", "ab" },
        { "x =?UTF-8?Q?a?= y", "x a y" },
        // Not an encoded word: kept as it stands, and a later word still decodes.
        { "1 =? 2 =?UTF-8?Q?=C3=A9?=", "1 =? 2 é" },
        { "=?unknown-set?Q?abc?=", "abc" },
        // Raw UTF-8, and bytes that are not UTF-8 read as Latin-1.
        { "Gr\xc3\xbc\xc3\x9f" "e", "Grüße" },
        { "Gr\xfc\xdf" "e", "Grüße" },
    };
    for (const auto& c : cases) {
        // Names the input in a failure message, which would otherwise not tell which row of the
        // table failed.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(decodeMailHeaderText(QByteArray(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(MailMessage, ReadsTheFieldsTheTextAndTheAttachmentsOfAMixedMail)
{
    // One mail covers many forms at once. In its plain text the "=" at the line end is a soft
    // break, so "Gr=FC=DFe,=" and " two lines" join into a single line.
    const MailMessage m = readMailMessage(mixedMail);
    // The subject is folded over two encoded words. The fold and the blank between them are
    // dropped, so the space before "for" comes from the leading underscore of the second word,
    // which stands for a space in Q encoding.
    EXPECT_EQ(m.Subject, QStringLiteral("Order № 42 for Jürgen"));
    EXPECT_EQ(names(m.From), QStringList { QStringLiteral("Jörg Müller|joerg@example.org") });
    // The comma inside the quoted "Doe, Ann" does not separate addresses. Bob has no name before
    // his address, so the comment in brackets after it serves as the name.
    EXPECT_EQ(names(m.To), (QStringList { QStringLiteral("Doe, Ann|ann@example.org"), QStringLiteral("Bob B.|bob@example.org") }));
    // The group label "team:" and its closing semicolon disappear, and the members are listed like
    // ordinary addresses without names.
    EXPECT_EQ(names(m.Cc), (QStringList { QStringLiteral("|carl@example.org"), QStringLiteral("|dora@example.org") }));
    EXPECT_EQ(names(m.ReplyTo), QStringList { QStringLiteral("|orders@example.org") });
    // The offset is applied: 10:52:37 at +0200 is 08:52:37 UTC. The zone name in brackets after it
    // has no effect.
    EXPECT_EQ(m.Date, QDateTime(QDate(2025, 7, 1), QTime(8, 52, 37), Qt::UTC));
    // The mail has no Received line, and the field then stays invalid instead of taking over the
    // Date.
    EXPECT_FALSE(m.Received.isValid());
    EXPECT_EQ(m.Importance, MailImportance::High);
    // The plain text wins over the HTML alternative, which is no attachment.
    EXPECT_EQ(m.Body, QStringLiteral("Grüße, two lines"));
    // Stops before the list is indexed. The three are the picture, the text file and the attached
    // message, in the order they stand in the mail.
    ASSERT_EQ(m.Attachments.size(), 3);
    // The picture counts as an attachment although its disposition is inline, and its name is
    // taken from the Content-Type line because the disposition gives none.
    EXPECT_EQ(m.Attachments[0].FileName, QStringLiteral("Plän.png"));
    EXPECT_EQ(m.Attachments[0].Data, QByteArray::fromBase64("iVBORw0K"));
    // The name comes in two numbered pieces: the first is percent-encoded with its character set,
    // the second is plain and quoted. "Résum" and "e.txt" are put together in that order.
    EXPECT_EQ(m.Attachments[1].FileName, QStringLiteral("Résume.txt"));
    // "=3D" decodes to "=". The line break before the next delimiter belongs to the delimiter, so
    // the data ends right after "b".
    EXPECT_EQ(m.Attachments[1].Data, QByteArray("a=b"));
    // An attached message without a name of its own gets this one, and its data is the message as
    // it stands, header lines included.
    EXPECT_EQ(m.Attachments[2].FileName, QStringLiteral("message.eml"));
    EXPECT_EQ(m.Attachments[2].Data, QByteArray("Subject: inner\r\n\r\ninner body"));
}

TEST(MailMessage, AnHtmlOnlyMailGivesItsTextAndLfLinesAreRead)
{
    // Every line here ends in a bare LF, so the end of the head must be found at "\n\n" as well as
    // at "\r\n\r\n".
    const MailMessage m = readMailMessage("Subject: Hi\n"
                                          "Importance: low\n"
                                          "Received: from a by b; Wed, 02 Jul 2025 06:00:00 +0000\n"
                                          "Content-Type: text/html; charset=utf-8\n"
                                          "\n"
                                          "<html><body><p>One &amp; <b>two</b></p></body></html>\n");
    EXPECT_EQ(m.Subject, QStringLiteral("Hi"));
    EXPECT_EQ(m.Importance, MailImportance::Low);
    // The time of a Received line is the part after its semicolon; the hosts before it are not
    // part of the date.
    EXPECT_EQ(m.Received, QDateTime(QDate(2025, 7, 2), QTime(6, 0), Qt::UTC));
    // Tags are dropped and "&amp;" becomes "&". Trimming keeps the check independent of blank
    // lines the paragraph may leave around the text.
    EXPECT_EQ(m.Body.trimmed(), QStringLiteral("One & two"));
    EXPECT_TRUE(m.Attachments.isEmpty());
}

TEST(MailMessage, CuttingTheAttachmentsLeavesTheRestAsItWas)
{
    const MailMessage m = readMailMessage(mixedMail);
    // The numbers are positions in `m.Attachments`, so `m` has to be read from the same bytes that
    // are being cut.
    const QByteArray without = mailWithoutAttachments(mixedMail, m, { 0, 1, 2 });
    // Reading the result again shows that it is still a well-formed mail, with the same subject
    // and text but no attachments.
    const MailMessage after = readMailMessage(without);
    EXPECT_TRUE(after.Attachments.isEmpty());
    EXPECT_EQ(after.Body, m.Body);
    EXPECT_EQ(after.Subject, m.Subject);
    // With all three parts cut, the closing delimiter of the inner multipart is followed directly
    // by that of the outer one, and the epilogue behind it is still there.
    EXPECT_TRUE(without.endsWith("--outer--\r\nepilogue\r\n"));
    EXPECT_TRUE(without.contains("--inner--\r\n--outer--\r\n")) << without.constData();

    // A mail whose whole body is the attachment keeps its header and gets an empty text.
    const QByteArray single = "Subject: scan\r\nContent-Type: application/pdf; name=scan.pdf\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\nJVBERg==\r\n";
    const MailMessage scan = readMailMessage(single);
    ASSERT_EQ(scan.Attachments.size(), 1);
    EXPECT_EQ(scan.Attachments[0].FileName, QStringLiteral("scan.pdf"));
    const MailMessage emptied = readMailMessage(mailWithoutAttachments(single, scan, { 0 }));
    EXPECT_EQ(emptied.Subject, QStringLiteral("scan"));
    EXPECT_TRUE(emptied.Attachments.isEmpty());
}

TEST(MailMessage, DeeplyNestedOrBrokenMailsAreReadWithoutFailing)
{
    // Each round opens another multipart inside the previous one and never closes it, 5000 levels
    // deep. A reader that went down one call per level without a limit could run out of stack.
    QByteArray deep = "Subject: deep\r\n";
    for (int i = 0; i < 5000; ++i)
        deep += "Content-Type: multipart/mixed; boundary=b" + QByteArray::number(i) + "\r\n\r\n--b"
            + QByteArray::number(i) + "\r\n";
    const MailMessage m = readMailMessage(deep);
    EXPECT_EQ(m.Subject, QStringLiteral("deep"));
    // No blank line after the head, no closing delimiter: what is there is read.
    EXPECT_EQ(readMailMessage("Subject: cut").Subject, QStringLiteral("cut"));
    // The blank line directly after the delimiter means the part has no header lines. It is then
    // read as plain text, and the end of the input closes it.
    const MailMessage open = readMailMessage("Content-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n\r\ntext");
    EXPECT_EQ(open.Body, QStringLiteral("text"));
}
