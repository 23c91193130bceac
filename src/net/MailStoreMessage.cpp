/*
 * Turns a mail copy into a complete message text and stores such a text in a maildir. The two
 * entry points are independent: the builder only returns bytes, and the delivery writes whatever
 * bytes it is given. The builder encodes its attachments first, then adds the headers, then the
 * body and attachment parts, with the helpers choosing between plain and encoded forms. Every
 * helper that emits body lines ends them with CR LF, which the multipart assembly relies on. The
 * only state kept between calls is the counter behind the maildir names.
 */
#include "net/MailStoreMessage.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

#include <unistd.h>

namespace korva {

namespace {

constexpr int16_t messageTextGroup = 1771;
constexpr qsizetype mailMaxLineLength = 998;   // RFC 5322's limit for a line without its CR LF
// 45 bytes give 60 base64 characters, and with the 12 of the word's frame make 72. The next full
// group, 48 bytes, would give 76 and break the limit.
constexpr qsizetype encodedWordBytes = 45; // UTF-8 bytes whose base64 fits one 75-character word
constexpr qsizetype mailBase64LineLength = 76;

const QByteArray mailCrlf = QByteArrayLiteral("\r\n");

// DEL (127) counts as beyond ASCII here, while control characters below 32 pass. An empty text is
// ASCII.
bool mailIsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 126)
            return false;
    return true;
}

// A header value on one line: line breaks and other control characters become blanks, so a
// value can never start a header of its own.
QString mailHeaderLine(const QString& value)
{
    QString line = value;
    for (QChar& c : line)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return line.trimmed();
}

// RFC 2047 encoded words for a text beyond ASCII, split between characters.
QByteArray mailEncodedWords(const QString& text)
{
    if (mailIsAscii(text))
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        // A surrogate pair is taken as one character, since half a pair has no UTF-8 form of its
        // own.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            character += text[++i];
        const QByteArray bytes = character.toUtf8();
        // The check comes before appending, so a character never straddles two words: 30 letters
        // of two bytes each become one word of 22 (44 bytes) and one of 8.
        if (chunk.size() + bytes.size() > encodedWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    words.append(chunk);
    QByteArray encoded;
    for (const QByteArray& word : words) {
        // The line break and blank fold the header. Readers drop white space between neighbouring
        // encoded words, so the text joins up again.
        if (!encoded.isEmpty())
            encoded += mailCrlf + ' ';
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

// The addresses separated by ";" or "," (not inside quotes), one per folded line; a display
// name beyond ASCII is encoded.
QByteArray mailAddressList(const QString& text)
{
    QStringList addresses;
    QString current;
    bool quoted = false;
    // The added separator closes the last address, so the loop needs no extra step after it.
    const QString line = mailHeaderLine(text) + QLatin1Char(';');
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char(';') || c == QLatin1Char(','))) {
            if (!current.trimmed().isEmpty())
                addresses.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    QByteArray list;
    for (const QString& address : addresses) {
        if (!list.isEmpty())
            list += ',' + mailCrlf + ' ';
        const qsizetype angle = address.indexOf(QLatin1Char('<'));
        if (angle > 0 && !mailIsAscii(address.left(angle))) {
            // The quotes around the name go, because an encoded word is not recognised inside a
            // quoted string.
            QString phrase = address.left(angle).trimmed();
            if (phrase.size() >= 2 && phrase.startsWith(QLatin1Char('"')) && phrase.endsWith(QLatin1Char('"')))
                phrase = phrase.mid(1, phrase.size() - 2);
            list += mailEncodedWords(phrase) + ' ' + address.mid(angle).toUtf8();
        } else {
            list += address.toUtf8();
        }
    }
    return list;
}

// The last line gets its CR LF too, so a boundary can follow directly. For example, 100 bytes
// encode to 136 characters, written as lines of 76 and 60. Empty data gives no line at all.
QByteArray mailBase64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += mailBase64LineLength)
        lines += encoded.mid(i, mailBase64LineLength) + mailCrlf;
    return lines;
}

QByteArray mailBodyPart(const QString& body)
{
    QString text = body;
    // CR LF must be replaced before the lone CR, or each CR LF would turn into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // One character beyond ASCII or one overlong line is enough to send the whole body as base64.
    bool plain = mailIsAscii(text);
    for (const QString& line : lines)
        plain = plain && line.size() <= mailMaxLineLength;
    QByteArray part = "Content-Type: text/plain; charset=UTF-8" + mailCrlf;
    if (plain)
        return part + "Content-Transfer-Encoding: 7bit" + mailCrlf + mailCrlf + lines.join(QLatin1String("\r\n")).toLatin1() + mailCrlf;
    return part + "Content-Transfer-Encoding: base64" + mailCrlf + mailCrlf
        + mailBase64Lines(lines.join(QLatin1String("\r\n")).toUtf8());
}

// A file name parameter: quoted when plain, else in the RFC 2231 form.
QByteArray mailFileNameParameter(const char* name, const QString& fileName)
{
    if (mailIsAscii(fileName) && !fileName.contains(QLatin1Char('"')) && !fileName.contains(QLatin1Char('\\')))
        return QByteArray(name) + "=\"" + mailHeaderLine(fileName).toLatin1() + '"';
    return QByteArray(name) + "*=UTF-8''" + QUrl::toPercentEncoding(fileName);
}

bool mailAttachmentPart(const QString& path, QByteArray& part, QString& error)
{
    QFile file(path);
    // Missing paths and folders are turned away here, before anything is read, and the part stays
    // untouched.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error = glFillPlaceholder(txGetText(messageTextGroup, 4), QDir::toNativeSeparators(path));
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    part = "Content-Type: " + type.toLatin1() + "; " + mailFileNameParameter("name", fileName) + mailCrlf
        + "Content-Disposition: attachment; " + mailFileNameParameter("filename", fileName) + mailCrlf
        + "Content-Transfer-Encoding: base64" + mailCrlf + mailCrlf + mailBase64Lines(file.readAll());
    return true;
}

// The maildir's unique part of a file name: time, microseconds, process, a counter and the
// host, with "/" and ":" of the host written as octal escapes as maildir readers expect.
QString maildirUniqueName()
{
    static int counter = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QString host = QSysInfo::machineHostName();
    host.replace(QLatin1Char('/'), QLatin1String("\\057"));
    host.replace(QLatin1Char(':'), QLatin1String("\\072"));
    // The host is filled in last, so a "%" in it cannot be taken for a placeholder. At
    // 1700000000123 ms, process 42 and first call, the name starts "1700000000.M123000P42Q1."; the
    // counter keeps names from the same millisecond apart.
    return QStringLiteral("%1.M%2P%3Q%4.%5")
        .arg(now / 1000)
        .arg((now % 1000) * 1000)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(host.isEmpty() ? QStringLiteral("localhost") : host);
}

} // namespace

bool buildMailMessage(const MailCopy& copy, QByteArray& message, QString& error)
{
    // All attachments are encoded before the message is begun, so an unreadable one leaves the
    // caller's message as it was.
    QList<QByteArray> attachments;
    for (const QString& path : copy.Attachments) {
        QByteArray part;
        if (!mailAttachmentPart(path, part, error))
            return false;
        attachments.append(part);
    }
    const QString host = QSysInfo::machineHostName();
    message = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + mailCrlf;
    message += "To: " + mailAddressList(copy.To) + mailCrlf;
    if (!mailHeaderLine(copy.Bcc).isEmpty())
        message += "Bcc: " + mailAddressList(copy.Bcc) + mailCrlf;
    message += "Subject: " + mailEncodedWords(mailHeaderLine(copy.Subject)) + mailCrlf;
    message += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + (host.isEmpty() || !mailIsAscii(host) ? QByteArray("localhost") : host.toLatin1()) + '>' + mailCrlf;
    message += "MIME-Version: 1.0" + mailCrlf;
    // The body part brings its own content headers and blank line, so without attachments it
    // completes the message's header block directly.
    if (attachments.isEmpty()) {
        message += mailBodyPart(copy.Body);
        return true;
    }
    const QByteArray boundary = "=_part_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + mailCrlf + mailCrlf;
    // Each delimiter must start a line, which holds because every part ends with CR LF. The body
    // comes first, then the attachments in their given order.
    for (const QByteArray& part : QList<QByteArray> { mailBodyPart(copy.Body) } + attachments)
        message += "--" + boundary + mailCrlf + part;
    message += "--" + boundary + "--" + mailCrlf;
    return true;
}

// The maildir must already have its tmp and cur folders, as none is created here. The flags are
// appended exactly as given.
QString mailStoreDeliver(const QString& maildir, const QByteArray& message, const QString& flags, QString& error)
{
    const QString name = maildirUniqueName();
    const QString temporary = maildir + QStringLiteral("/tmp/") + name;
    const QString final = maildir + QStringLiteral("/cur/") + name + QStringLiteral(":2,") + flags;
    QFile file(temporary);
    // The order matters: flush hands Qt's buffer to the system, and fsync then forces it to disk,
    // so the rename never publishes a message whose data is not yet written. A failing step skips
    // the rest.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(message) == message.size()
        && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    written = written && QFile::rename(temporary, final);
    if (!written) {
        QFile::remove(temporary);
        error = glFillPlaceholder(txGetText(messageTextGroup, 3), QDir::toNativeSeparators(maildir));
        return {};
    }
    return final;
}

} // namespace korva
