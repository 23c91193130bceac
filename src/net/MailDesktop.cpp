/*
 * Passes a message to the user's mail program in one of two ways. mailOpenInDesktop builds the
 * mailto address first in either case, because that also checks the recipients; without
 * attachments the address is opened, with them the same data goes to xdg-email as arguments. Both
 * ways carry the body with CR LF line ends, and an empty answer means success.
 */
#include "net/MailDesktop.h"

#include "net/SmtpMessage.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace korva {

namespace {

// CR LF is reduced to LF before the lone CRs are, or each CR LF would become two breaks:
// "a\r\nb\rc" ends as three lines with CR LF between them.
QString desktopBodyWithCrLf(QString body)
{
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The bare addresses of a list; empty with the bad entry in error when one is no address.
QList<QByteArray> desktopAddresses(QString text, QString& error)
{
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    const MailAddressList list = parseMailAddresses(text);
    QList<QByteArray> addresses;
    if (!list.error.isEmpty()) {
        error = QStringLiteral("Invalid address: ") + list.error;
        return addresses;
    }
    for (const MailAddress& entry : list.addresses)
        addresses << entry.address;
    return addresses;
}

// The options come first and the To addresses last, as bare arguments. startDetached takes the
// arguments as a list, so blanks and quotes in the subject or body need no quoting here.
QString openWithXdgEmail(const QString& program, const DesktopMail& mail, const QList<QByteArray>& to,
    const QList<QByteArray>& bcc)
{
    QStringList arguments{ QStringLiteral("--utf8") };
    for (const QByteArray& address : bcc)
        arguments << QStringLiteral("--bcc") << QString::fromLatin1(address);
    arguments << QStringLiteral("--subject") << mail.subject << QStringLiteral("--body") << desktopBodyWithCrLf(mail.body);
    for (const QString& path : mail.attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    for (const QByteArray& address : to)
        arguments << QString::fromLatin1(address);
    // Only a failed start is noticed; what the program does afterwards is not waited for.
    if (!QProcess::startDetached(program, arguments))
        return QStringLiteral("The mail program could not be started (xdg-email).");
    return {};
}

} // namespace

QUrl mailtoUrl(const DesktopMail& mail, QString& error)
{
    error.clear();
    const QList<QByteArray> to = desktopAddresses(mail.to, error);
    // The blind copies are read only when the recipients were good, so that the first error is the
    // one reported.
    const QList<QByteArray> bcc = error.isEmpty() ? desktopAddresses(mail.bcc, error) : QList<QByteArray>();
    if (!error.isEmpty())
        return {};
    QList<QByteArray> recipients;
    // Encoding keeps a "&" or "?" in an address from ending the recipient part; the joining comma
    // stays bare.
    for (const QByteArray& address : to)
        recipients << QByteArray(address).toPercentEncoding("@");
    QByteArray text = "mailto:" + recipients.join(',');
    text += "?subject=" + mail.subject.toUtf8().toPercentEncoding();
    text += "&body=" + desktopBodyWithCrLf(mail.body).toUtf8().toPercentEncoding();
    if (!bcc.isEmpty()) {
        QList<QByteArray> hidden;
        for (const QByteArray& address : bcc)
            hidden << QByteArray(address).toPercentEncoding("@");
        text += "&bcc=" + hidden.join(',');
    }
    // The parts are percent-encoded already, so the text is taken as encoded and not encoded a
    // second time.
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QString mailOpenInDesktop(const DesktopMail& mail)
{
    QString error;
    const QUrl url = mailtoUrl(mail, error);
    if (!error.isEmpty())
        return error;
    if (!mail.attachments.isEmpty()) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (!program.isEmpty()) {
            // mailtoUrl has already read both lists without an error, so they parse again here.
            const QList<QByteArray> to = desktopAddresses(mail.to, error);
            return openWithXdgEmail(program, mail, to, desktopAddresses(mail.bcc, error));
        }
        // A mailto address carries no files: rather than open the message without them, refuse it.
        return QStringLiteral("The message was not opened in the mail program: its attachments need xdg-email, "
                              "which is not installed.");
    }
    if (!QDesktopServices::openUrl(url))
        return QStringLiteral("The mail program could not be opened.");
    return {};
}

} // namespace korva
