/*
 * Turns the typed sender, recipients and subject into the envelope addresses and header lines of a
 * mail, or into an error text. prepareOutgoingMail drives the work: it refuses control characters
 * in the raw fields, parses the address lists, then formats the headers. Addresses end up as
 * checked ASCII, and names and subjects that are not short printable ASCII become encoded words.
 * Nothing is kept between calls.
 */
#include "net/SmtpMessage.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <QUuid>

namespace korva {

namespace {

// An encoded word may be 75 characters long: "=?UTF-8?B?" and "?=" leave 63 for Base64, which
// carries 45 bytes of UTF-8 (60 characters).
constexpr int encodedWordBytes = 45;
// A header line may not pass 998 characters; a plain text longer than this is encoded instead,
// since encoded words fold onto lines of their own.
constexpr int longestPlainHeaderText = 900;
constexpr int longestMailLocalPart = 64;
// Measured after the conversion to ASCII, so an international domain counts with its longer "xn--"
// form.
constexpr int longestMailDomain = 253;
constexpr int longestMailDomainLabel = 63;

// True for space to tilde, and for an empty text. Such text survives toLatin1 unchanged, which the
// callers rely on; a tab does not pass.
bool isPlainHeaderText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 5322 "atext" and the dot that separates its atoms.
bool isMailLocalPartChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
        || QByteArrayView("!#$%&'*+/=?^_`{|}~-").contains(c);
}

// Accepts the unquoted form only: "a.b" passes, while ".a", "a." and "a..b" do not. Spaces, quotes
// and a second "@" fail the character test.
bool isValidMailLocalPart(const QByteArray& local)
{
    if (local.isEmpty() || local.size() > longestMailLocalPart || local.startsWith('.') || local.endsWith('.')
        || local.contains(".."))
        return false;
    for (const char c : local)
        if (!isMailLocalPartChar(c))
            return false;
    return true;
}

// Expects the ASCII form of the domain. A leading, trailing or doubled dot yields an empty label
// and is refused; a single label such as "localhost" passes.
bool isValidMailDomain(const QByteArray& domain)
{
    if (domain.isEmpty() || domain.size() > longestMailDomain)
        return false;
    for (const QByteArray& label : domain.split('.')) {
        if (label.isEmpty() || label.size() > longestMailDomainLabel || label.startsWith('-') || label.endsWith('-'))
            return false;
        for (const char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
                return false;
    }
    return true;
}

// The text as UTF-8 "B" encoded words, a character never split between two words.
QByteArray encodedHeaderWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    // Code points rather than QChars, so that the two halves of a surrogate pair stay together.
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t one[] = { char32_t(codePoint) };
        const QByteArray bytes = QString::fromUcs4(one, 1).toUtf8();
        // Closes the word before it would pass 45 bytes. Twenty characters of 3 bytes each make
        // two words: 15 characters fill the first, and the other 5 go into the second.
        if (chunk.size() + bytes.size() > encodedWordBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    // The last chunk is still open after the loop; an empty text gives one empty word.
    if (!chunk.isEmpty() || words.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray& word : words) {
        // Folds the header: the leading space marks a continuation line. Receivers drop the white
        // space between adjacent encoded words, so it does not show up in the text.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

// Undoes the quoting that formatMailbox applies, so "A \"B\"" in quotes becomes A "B". The size
// test leaves a lone quote alone, which would otherwise count as both the opening and the closing
// one.
QString unquotedDisplayName(QString name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
        name = name.mid(1, name.size() - 2);
        name.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
    }
    return name;
}

QString mailFieldProblem(const QString& field, const QString& value)
{
    const QString problem = headerValueProblem(value);
    return problem.isEmpty() ? QString() : field + QLatin1String(": ") + problem;
}

} // namespace

// Answers the address in ASCII, or an empty array when it is not acceptable. The split is at the
// last "@", and there must be something before it.
QByteArray checkedMailAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype at = trimmed.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || !isPlainHeaderText(trimmed.left(at)))
        return {};
    const QByteArray local = trimmed.left(at).toLatin1();
    // Converts an international domain to its "xn--" form. A domain that cannot be converted comes
    // back empty and fails the check below.
    const QByteArray domain = QUrl::toAce(trimmed.mid(at + 1));
    if (!isValidMailLocalPart(local) || !isValidMailDomain(domain))
        return {};
    return local + '@' + domain;
}

// Reads entries of the form "address" or "Name <address>". Blank entries are skipped, so an empty
// text gives an empty list without an error. The first bad entry stops the parsing and becomes the
// error; callers must test that before using the addresses.
MailAddressList parseMailAddresses(const QString& text)
{
    MailAddressList list;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString entry = part.trimmed();
        if (entry.isEmpty())
            continue;
        MailAddress mailbox;
        QString address = entry;
        const qsizetype open = entry.lastIndexOf(QLatin1Char('<'));
        if (open >= 0) {
            if (!entry.endsWith(QLatin1Char('>'))) {
                list.error = entry;
                return list;
            }
            mailbox.name = unquotedDisplayName(entry.left(open).trimmed());
            // Takes what lies between the brackets: in "Ann <a@b>" the size is 9 and open is 4, so
            // 3 characters are taken from position 5.
            address = entry.mid(open + 1, entry.size() - open - 2);
        }
        mailbox.address = checkedMailAddress(address);
        // The whole entry is tested, since the display name goes into a header as well.
        if (mailbox.address.isEmpty() || !headerValueProblem(entry).isEmpty()) {
            list.error = entry;
            return list;
        }
        list.addresses << mailbox;
    }
    return list;
}

// A line break inside a value would end its header line and start another one. Tabs are allowed.
// Answers an empty string when the value can be used.
QString headerValueProblem(const QString& value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QStringLiteral("the text holds a line break");
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f)
            return QStringLiteral("the text holds a control character");
    }
    return {};
}

QByteArray encodeHeaderText(const QString& text)
{
    if (isPlainHeaderText(text) && text.size() <= longestPlainHeaderText)
        return text.toLatin1();
    return encodedHeaderWords(text);
}

// A plain name is always put in quotes, so a comma in it cannot be read as the end of the mailbox.
QByteArray formatMailbox(const MailAddress& mailbox)
{
    if (mailbox.name.isEmpty())
        return mailbox.address;
    QByteArray phrase;
    if (isPlainHeaderText(mailbox.name) && mailbox.name.size() <= longestPlainHeaderText) {
        QByteArray escaped = mailbox.name.toLatin1();
        // Backslashes go first; done second, this step would also double the ones added before the
        // quotes.
        escaped.replace("\\", "\\\\").replace("\"", "\\\"");
        phrase = '"' + escaped + '"';
    } else {
        phrase = encodedHeaderWords(mailbox.name);
    }
    return phrase + " <" + mailbox.address + '>';
}

// On success there is one sender and at least one recipient; otherwise error is set and the caller
// must not send. The raw fields are checked before any parsing, so that the message can name the
// field at fault.
OutgoingMail prepareOutgoingMail(
    const QString& from, const QString& to, const QString& toNames, const QString& bcc, const QString& subject)
{
    OutgoingMail mail;
    const QString problems[] = { mailFieldProblem(QStringLiteral("Sender"), from),
        mailFieldProblem(QStringLiteral("Recipient"), to), mailFieldProblem(QStringLiteral("Recipient name"), toNames),
        mailFieldProblem(QStringLiteral("Blind copies"), bcc), mailFieldProblem(QStringLiteral("Subject"), subject) };
    for (const QString& problem : problems)
        if (!problem.isEmpty()) {
            mail.error = problem;
            return mail;
        }

    const MailAddressList sender = parseMailAddresses(from);
    if (!sender.error.isEmpty() || sender.addresses.size() > 1) {
        mail.error = QStringLiteral("Invalid sender address: ") + from.trimmed();
        return mail;
    }
    if (sender.addresses.isEmpty()) {
        mail.error = QStringLiteral("No sender address");
        return mail;
    }
    MailAddressList visible = parseMailAddresses(to);
    if (!visible.error.isEmpty()) {
        mail.error = QStringLiteral("Invalid recipient address: ") + visible.error;
        return mail;
    }
    const MailAddressList hidden = parseMailAddresses(bcc);
    if (!hidden.error.isEmpty()) {
        mail.error = QStringLiteral("Invalid blind-copy address: ") + hidden.error;
        return mail;
    }
    // Blind copies alone are enough to send.
    if (visible.addresses.isEmpty() && hidden.addresses.isEmpty()) {
        mail.error = QStringLiteral("No recipient");
        return mail;
    }

    const QStringList names = toNames.split(QLatin1Char(';'));
    // A name written with the address wins over the one from the separate list. A list that is too
    // short yields empty names, and surplus names are ignored.
    for (qsizetype i = 0; i < visible.addresses.size(); ++i)
        if (visible.addresses[i].name.isEmpty())
            visible.addresses[i].name = names.value(i).trimmed();

    const MailAddress& self = sender.addresses.first();
    mail.sender = self.address;
    QList<QByteArray> shown;
    for (const MailAddress& a : visible.addresses) {
        mail.recipients << a.address;
        shown << formatMailbox(a);
    }
    // Hidden addresses go into the envelope list only and never into a header line.
    for (const MailAddress& a : hidden.addresses)
        mail.recipients << a.address;

    const QByteArray domain = self.address.mid(self.address.lastIndexOf('@') + 1);
    // Each mailbox in "To" gets a folded line of its own, which keeps a long recipient list from
    // making one overlong line. With blind copies only, an empty group stands there instead. The
    // random UUID makes each Message-ID unique, with the sender's domain after the "@".
    mail.headerLines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
                     << "From: " + formatMailbox(self)
                     << "To: " + (shown.isEmpty() ? QByteArray("undisclosed-recipients:;") : shown.join(",\r\n "))
                     << "Reply-To: " + formatMailbox(self) << "Subject: " + encodeHeaderText(subject)
                     << "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + '>';
    return mail;
}

} // namespace korva
