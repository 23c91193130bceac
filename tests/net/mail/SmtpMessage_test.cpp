/*
 * Checks how addresses and header texts are prepared for sending, without any network. Single
 * addresses are validated and converted, lists are split into names and addresses, and names and
 * subjects are quoted or encoded; prepareOutgoingMail combines these into an envelope and header
 * lines. Bad input is reported through the result, as an empty address or an error text. Line
 * breaks get special attention because one inside a field would begin a new header or command.
 */
#include "net/SmtpMessage.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace korva;

namespace {

// The text of a header value made of encoded words, decoded again.
QString decodedWords(const QByteArray& value)
{
    // The bytes of all words are joined before the UTF-8 step. Whatever lies outside the words,
    // such as the folds between them or an address after a name, is skipped.
    QByteArray bytes;
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    for (auto it = word.globalMatch(QString::fromLatin1(value)); it.hasNext();)
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

} // namespace

TEST(MailAddresses, OnlyPlainAddressesPass)
{
    // Outer spaces are trimmed, while spaces inside refuse the address. A domain beyond ASCII is
    // converted to its xn-- form, but the part before the @ must be ASCII already, which is why
    // "ännchen" is refused and "bücher" is not.
    const struct {
        const char* text;
        const char* address; // "" when refused
    } cases[] = {
        { "ann@example.com", "ann@example.com" },
        { "  first.last+tag@mail.example.org ", "first.last+tag@mail.example.org" },
        { "o'neil@example.com", "o'neil@example.com" },
        { "me@localhost", "me@localhost" },
        { "anna@bücher.example", "anna@xn--bcher-kva.example" },
        { "ann@", "" },
        { "@example.com", "" },
        { "ann.@example.com", "" },
        { "a..b@example.com", "" },
        { "ann example@example.com", "" },
        { "ann@exa mple.com", "" },
        { "ann@-example.com", "" },
        { "ann@example..com", "" },
        { "ann@example.com>\r\nBcc: eve@evil.example", "" },
        { "ann@example.com\nRCPT TO:<eve@evil.example>", "" },
        { "ännchen@example.com", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(checkedMailAddress(QString::fromUtf8(c.text)), QByteArray(c.address));
    }
}

TEST(MailAddresses, ListsTakeNamesAndStopAtTheFirstBadEntry)
{
    // The double semicolon leaves an empty entry, which is skipped, so three addresses remain.
    // Inside quotes the comma belongs to the name, and each \" is read as a plain quote: Doe, "J".
    const MailAddressList list
        = parseMailAddresses(QStringLiteral("ann@example.com; Bob Brown <bob@example.com>;; \"Doe, \\\"J\\\"\" <j@example.com>"));
    EXPECT_TRUE(list.error.isEmpty());
    ASSERT_EQ(list.addresses.size(), 3);
    EXPECT_EQ(list.addresses[0].name, QString());
    EXPECT_EQ(list.addresses[1].name, QStringLiteral("Bob Brown"));
    EXPECT_EQ(list.addresses[1].address, QByteArray("bob@example.com"));
    EXPECT_EQ(list.addresses[2].name, QStringLiteral("Doe, \"J\""));

    // The error is the offending entry itself, without the good ones before it, so it can be shown
    // to the user as it is.
    EXPECT_EQ(parseMailAddresses(QStringLiteral("ann@example.com; not an address")).error, QStringLiteral("not an address"));
    EXPECT_EQ(parseMailAddresses(QStringLiteral("Bob <bob@example.com")).error, QStringLiteral("Bob <bob@example.com"));
    // A line break is refused in the display name too, not just in the address.
    EXPECT_FALSE(parseMailAddresses(QStringLiteral("Bob\r\nBcc: x <bob@example.com>")).error.isEmpty());
}

TEST(MailHeaders, TextsBeyondAsciiBecomeEncodedWordsOfLegalLength)
{
    EXPECT_EQ(encodeHeaderText(QStringLiteral("Stock report")), QByteArray("Stock report"));
    // An encoded word may have 75 characters; 12 go to its frame, which leaves 60 of base64, or 45
    // bytes. The second text has 45 characters of three bytes each, 135 bytes, so it needs at
    // least three words. The emoji test pairs of UTF-16 units, and the 950 letters are plain ASCII
    // but too long for one line, so they are encoded as well.
    const QString texts[] = { QStringLiteral("Grüße aus Köln"), QStringLiteral("在庫の報告") + QString(40, QChar(0x20AC)),
        QStringLiteral("emoji \U0001F600 split ") + QString(30, QChar(0x00E9)) + QStringLiteral("\U0001F600"),
        QString(950, QLatin1Char('x')) };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20));
        const QByteArray value = encodeHeaderText(text);
        // Trimming takes off the carriage return and the leading space of a folded line, so the
        // limit applies to the encoded word alone.
        for (const QByteArray& line : value.split('\n')) {
            EXPECT_LE(line.trimmed().size(), 75);
            EXPECT_TRUE(line.trimmed().startsWith("=?UTF-8?B?"));
        }
        EXPECT_EQ(decodedWords(value), text);
    }
}

TEST(MailHeaders, DisplayNamesAreQuotedOrEncoded)
{
    EXPECT_EQ(formatMailbox({ QString(), "ann@example.com" }), QByteArray("ann@example.com"));
    // Quotes and backslashes in a name are escaped, and the quoting keeps the comma from being
    // read as the end of the entry.
    EXPECT_EQ(formatMailbox({ QStringLiteral("Doe, \"J\"\\"), "j@example.com" }),
        QByteArray("\"Doe, \\\"J\\\"\\\\\" <j@example.com>"));
    const QByteArray encoded = formatMailbox({ QStringLiteral("Jürgen"), "j@example.com" });
    // The address must stay readable after the encoded name, as encoded words are not allowed
    // inside it.
    EXPECT_TRUE(encoded.endsWith(" <j@example.com>"));
    EXPECT_EQ(decodedWords(encoded), QStringLiteral("Jürgen"));
}

TEST(MailHeaders, LineBreaksInAnyFieldRefuseTheMessage)
{
    const QString good = QStringLiteral("ann@example.com");
    const QString broken = QStringLiteral("x\r\nBcc: eve@evil.example");
    // Each row spoils one field and names the exact error expected. A line break counts even at
    // the very end, as in the blind copies, and is not trimmed away like a space. The sender must
    // be a single address, so two of them are refused although both are valid.
    const struct {
        QString from, to, names, bcc, subject;
        const char* error;
    } cases[] = {
        { good, good, {}, {}, broken, "Subject: the text holds a line break" },
        { good, good, broken, {}, QStringLiteral("s"), "Recipient name: the text holds a line break" },
        { good, good, {}, good + QStringLiteral("\n"), QStringLiteral("s"), "Blind copies: the text holds a line break" },
        { good, good, {}, {}, QStringLiteral("a\x01z"), "Subject: the text holds a control character" },
        { QString(), good, {}, {}, QStringLiteral("s"), "No sender address" },
        { QStringLiteral("a@x.org; b@x.org"), good, {}, {}, QStringLiteral("s"), "Invalid sender address: a@x.org; b@x.org" },
        { good, QString(), {}, QString(), QStringLiteral("s"), "No recipient" },
        { good, QStringLiteral("ann"), {}, {}, QStringLiteral("s"), "Invalid recipient address: ann" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(prepareOutgoingMail(c.from, c.to, c.names, c.bcc, c.subject).error, QString::fromLatin1(c.error));
    }
}

TEST(MailHeaders, BlindCopiesGoIntoTheEnvelopeOnly)
{
    const OutgoingMail mail = prepareOutgoingMail(QStringLiteral("Shop <shop@example.com>"),
        QStringLiteral("ann@example.com;bob@example.com"), QStringLiteral("Ann;Bob"),
        QStringLiteral("boss@example.com; audit@example.com"), QStringLiteral("Invoice"));
    ASSERT_TRUE(mail.error.isEmpty()) << mail.error.toStdString();
    EXPECT_EQ(mail.sender, QByteArray("shop@example.com"));
    // The To addresses come first and the blind copies after them; the server is given all four.
    EXPECT_EQ(mail.recipients,
        (QList<QByteArray>{ "ann@example.com", "bob@example.com", "boss@example.com", "audit@example.com" }));
    const QByteArray headers = mail.headerLines.join("\n");
    // Names are matched to addresses by position. Each further recipient goes on a new line that
    // begins with a space, which marks it as a continuation of the same header.
    EXPECT_TRUE(headers.contains("To: \"Ann\" <ann@example.com>,\r\n \"Bob\" <bob@example.com>"));
    EXPECT_TRUE(headers.contains("From: \"Shop\" <shop@example.com>"));
    EXPECT_TRUE(headers.contains("Reply-To: \"Shop\" <shop@example.com>"));
    EXPECT_FALSE(headers.contains("boss@") || headers.contains("audit@"));

    // An empty To is accepted as long as there is a blind copy; only when both are empty is the
    // message refused with "No recipient".
    const OutgoingMail hiddenOnly = prepareOutgoingMail(
        QStringLiteral("shop@example.com"), QString(), QString(), QStringLiteral("boss@example.com"), QStringLiteral("s"));
    EXPECT_TRUE(hiddenOnly.headerLines.contains("To: undisclosed-recipients:;"));
}
