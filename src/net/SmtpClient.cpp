/*
 * Delivers mail through libcurl over one SMTP session, held in a function-local static that
 * smtpConnect fills and smtpSendMail reuses. smtpConnect has to come first: it turns the server
 * text into a URL, sets up a handle and proves it with a harmless command. A send then gets its
 * addresses and headers from prepareOutgoingMail, hangs a MIME body on the same handle and runs it
 * through performSmtp. Results travel through gNetState: poSendMailErrorSS holds the last failure,
 * empty meaning success, and smtpConnect derives poSendMailConnected from it.
 */
#include "net/SmtpClient.h"

#include "base/ErrorTrace.h"
#include "base/Log.h"
#include "net/FailedMails.h"
#include "net/NetState.h"
#include "net/SmtpMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace korva {

namespace {

// These are long because curl_easy_setopt is variadic and reads its numeric options as long; an
// int would be misread where the two sizes differ.
constexpr long smtpConnectSeconds = 30;
constexpr long smtpAnswerSeconds = 60;
// A transfer that moves less than a byte a second for this long is given up.
constexpr long smtpStallSeconds = 60;
constexpr int smtpsPort = 465;

// Cleaning up the handle also closes the connection it keeps, so resetting the owning pointer ends
// the SMTP session.
struct SmtpCurlEasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SmtpCurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct SmtpCurlMimeFree {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using SmtpCurlList = std::unique_ptr<curl_slist, SmtpCurlListFree>;

// The client's one connection: a curl handle keeps its connection open between transfers, so
// every message of a mailing goes over the connection the check opened.
struct SmtpConnection {
    // Stored before the connection is tried, so that a message that fails for want of a connection
    // can still be queued with it.
    SmtpAccount account;
    std::unique_ptr<CURL, SmtpCurlEasyFree> handle;
};

// Built on first use and shared by the functions below; callers get a reference, so a change made
// through it is seen by the next call.
SmtpConnection& smtpConnection()
{
    static SmtpConnection connection;
    return connection;
}

// Either error is set, or url and host are. The url goes to libcurl; the bare host, without scheme
// or port, serves the loopback test and the status text.
struct SmtpTarget {
    QByteArray url;
    QString host;
    QString error;
};

bool isSmtpLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

SmtpTarget smtpTarget(const QString& server)
{
    SmtpTarget target;
    const QString text = server.trimmed();
    QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("smtp://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a scheme, a host, a port and a lone "/" may be given. User info is refused because the
    // login comes from the account.
    if (text.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        || (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps"))) {
        target.error = QStringLiteral("Invalid SMTP server: ") + text;
        return target;
    }
    if (url.port() == smtpsPort)
        url.setScheme(QStringLiteral("smtps"));
    // libcurl takes the path of an SMTP URL as the name to greet the server with; without one it
    // uses this machine's name.
    url.setPath(QString());
    target.url = url.toEncoded();
    target.host = url.host();
    return target;
}

// Without a write function libcurl would print the server's answers to standard output. The full
// size must be returned, since any other count makes the transfer fail.
size_t smtpDiscardAnswer(char*, size_t size, size_t count, void*) { return size * count; }

// Sets the options that hold for the whole session; the ones for a single message are set and
// cleared in sendOverConnection. The caller owns the handle, which is null when libcurl cannot
// create one. The temporary byte arrays are fine here because libcurl copies string options.
CURL* newSmtpHandle(const SmtpTarget& target, const SmtpAccount& account)
{
    CURL* handle = curl_easy_init();
    if (!handle)
        return nullptr;
    curl_easy_setopt(handle, CURLOPT_URL, target.url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A password crosses only an encrypted link, or none at all on this machine's own address.
    const bool mustEncrypt = account.needLogin && !isSmtpLoopbackHost(target.host);
    // CURLUSESSL_ALL makes the transfer fail when the link cannot be encrypted, before the login
    // is sent; CURLUSESSL_TRY carries on in the clear.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(mustEncrypt ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, smtpConnectSeconds);
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, smtpAnswerSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, smtpStallSeconds);
    // Keeps libcurl from using signals for its timeouts, which do not go well with threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, smtpDiscardAnswer);
    if (account.needLogin) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, account.login.toUtf8().constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, account.password.toUtf8().constData());
    }
    return handle;
}

// A failure text never shows the password, even when it was typed where the server goes.
QString smtpMaskedPassword(QString text, const SmtpAccount& account)
{
    if (!account.password.isEmpty())
        text.replace(account.password, QStringLiteral("***"));
    return text;
}

// Runs the transfer set up on the handle; answers the failure, empty when it went through.
QString performSmtp(CURL* handle, const SmtpAccount& account)
{
    // libcurl writes into this buffer during the transfer. It lives on the stack, so the handle
    // must let go of it before the function returns.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(handle);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
    if (code == CURLE_OK)
        return {};
    // The buffer has the more exact text, but libcurl may leave it empty; the general text for the
    // code then stands in, so a failure never comes back as an empty string, which would mean
    // success.
    QString failure = QString::fromUtf8(errorText).trimmed();
    if (failure.isEmpty())
        failure = QString::fromUtf8(curl_easy_strerror(code));
    long answer = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer);
    // Adds the server's code only when the text lacks it: a failure that already mentions 550
    // stays as it is, another gains " (server answer 550)". Zero means that no answer came.
    if (answer > 0 && !failure.contains(QString::number(answer)))
        failure += QStringLiteral(" (server answer %1)").arg(answer);
    return smtpMaskedPassword(failure, account);
}

// Gives every line the CRLF ending that mail requires. All endings are first reduced to a single
// LF, since replacing LF directly would turn CRLF into CR CR LF; "a\r\nb\rc" passes through
// "a\nb\nc" and ends as "a\r\nb\r\nc".
QByteArray smtpBodyWithCrLf(QString body)
{
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return body.replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8();
}

// The file's name as the receiver sees it: no control characters, which could break the part's
// header.
QByteArray smtpAttachmentName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    return name.toUtf8();
}

// curl_slist_append copies each string, so the source lines need not outlive the list. No lines
// give a null list.
SmtpCurlList smtpCurlList(const QList<QByteArray>& lines)
{
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    return SmtpCurlList(list);
}

// Sends one message and answers the failure text, empty on success. Addresses and attachments are
// checked before the handle is touched, so bad input costs no exchange with the server.
QString sendOverConnection(CURL* handle, const SmtpAccount& account, const QString& to, const QString& toName,
    const QString& from, const QString& bcc, const QString& subject, const QString& body,
    const QStringList& attachments)
{
    const OutgoingMail mail = prepareOutgoingMail(from, to, toName, bcc, subject);
    if (!mail.error.isEmpty())
        return mail.error;
    for (const QString& path : attachments) {
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable())
            return QStringLiteral("Cannot read the attachment ") + path;
    }

    // Owns all the parts added below, so they are freed on return, after the handle has dropped
    // its pointer to them.
    const std::unique_ptr<curl_mime, SmtpCurlMimeFree> mime(curl_mime_init(handle));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray bodyBytes = smtpBodyWithCrLf(body);
    curl_mime_data(text, bodyBytes.constData(), size_t(bodyBytes.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    const QMimeDatabase types;
    for (const QString& path : attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_filename(part, smtpAttachmentName(path).constData());
        curl_mime_type(part, types.mimeTypeForFile(path).name().toLatin1().constData());
        curl_mime_encoder(part, "base64");
    }
    // The envelope decides who receives the message. It holds the blind copies too, while the
    // header lines do not show them.
    QList<QByteArray> envelope;
    for (const QByteArray& address : mail.recipients)
        envelope << '<' + address + '>';
    const SmtpCurlList recipients = smtpCurlList(envelope);
    const SmtpCurlList headers = smtpCurlList(mail.headerLines);
    const QByteArray sender = '<' + mail.sender + '>';

    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
    const QString failure = performSmtp(handle, account);
    // The handle keeps pointers to what it was given: none may outlive this call.
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, nullptr);
    return failure;
}

} // namespace

// The failure text doubles as the result: it is cleared first, poSendMail_SendFailed fills it, and
// connected means that it is still empty at the end. The old handle is dropped at once, so a
// failed attempt does not leave the earlier connection in use.
bool smtpConnect(const QString& server, const QString& login, const QString& password, bool needLogin)
{
    gNetState.poSendMailErrorSS.clear();
    SmtpConnection& connection = smtpConnection();
    connection.handle.reset();
    connection.account = { server, login, password, needLogin };
    // Done before the first status or failure text is logged.
    addTraceSecret(password);
    const SmtpTarget target = smtpTarget(server);
    if (!target.error.isEmpty()) {
        poSendMail_SendFailed(smtpMaskedPassword(target.error, connection.account));
    } else {
        connection.handle.reset(newSmtpHandle(target, connection.account));
        CURL* handle = connection.handle.get();
        poSendMail_Status(QStringLiteral("Connecting to ") + server.trimmed());
        // A command that changes nothing: the server is reached, the link secured and the login
        // made, and the connection stays open for the messages.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "NOOP");
        // A null handle gets a fixed failure text and never reaches performSmtp.
        const QString failure = handle ? performSmtp(handle, connection.account)
                                       : QStringLiteral("The mail connection could not be set up");
        // Keeps the check's command from staying on the handle that the messages use.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, nullptr);
        if (failure.isEmpty())
            poSendMail_Status(QStringLiteral("Connected to ") + target.host);
        else
            poSendMail_SendFailed(failure);
    }
    gNetState.poSendMailConnected = gNetState.poSendMailErrorSS.isEmpty();
    return gNetState.poSendMailConnected;
}

QString smtpSendMail(const QString& to, const QString& toName, const QString& from, const QString& bcc,
    const QString& subject, const QString& body, const QStringList& attachments, int16_t queueFlag)
{
    QString hiddenCopies = bcc;
    // parseMailAddresses splits at ";" only, so "a,b" becomes "a;b". The queue receives this
    // converted form as well.
    hiddenCopies.replace(QLatin1Char(','), QLatin1Char(';'));
    SmtpConnection& connection = smtpConnection();
    // Both are tested because smtpDisConnect drops the handle but leaves the flag set. A failed
    // send changes neither, so the next message tries the same handle, and libcurl reconnects if
    // the server has closed the link.
    if (gNetState.poSendMailConnected && connection.handle) {
        gNetState.poSendMailErrorSS.clear();
        poSendMail_Status(QStringLiteral("Sending to ") + to);
        const QString failure = sendOverConnection(connection.handle.get(), connection.account, to, toName, from,
            hiddenCopies, subject, body, attachments);
        if (failure.isEmpty())
            poSendMail_Status(QStringLiteral("Sent to ") + to);
        else
            poSendMail_SendFailed(failure);
    } else {
        gNetState.poSendMailErrorSS = QStringLiteral("Not connected");
    }
    // Covers every failure, a missing connection and a refused address included. With a queueFlag
    // of 0 or less the caller only gets the text.
    if (!gNetState.poSendMailErrorSS.isEmpty() && queueFlag > 0) {
        const SmtpAccount& account = connection.account;
        mqAddFailedMail(account.server, account.login, account.password, body, subject, from, to, toName,
            hiddenCopies, account.needLogin, attachments, gNetState.poSendMailErrorSS);
    }
    return gNetState.poSendMailErrorSS;
}

void smtpDisConnect()
{
    // Closing the handle says QUIT to the server.
    if (gNetState.poSendMailConnected)
        smtpConnection().handle.reset();
}

// The reference points at the shared account, so its contents change with the next smtpConnect or
// resetSmtpClient; before the first connection the fields are empty.
const SmtpAccount& smtpCurrentAccount() { return smtpConnection().account; }

// smtpConnect and smtpSendMail read the stored text to see whether they failed, so an empty
// explanation would count as success.
void poSendMail_SendFailed(const QString& explanation)
{
    gNetState.poSendMailErrorSS = explanation;
    txLogEvent(QStringLiteral("SMTP Mail Error: ") + explanation, QStringLiteral("error"));
}

void poSendMail_Status(const QString& status) { txLogEvent(status, QStringLiteral("smtp"), true); }

// Goes further than smtpDisConnect: the account, the last failure and the connected flag are
// cleared too, whatever state the connection was in.
void resetSmtpClient()
{
    SmtpConnection& connection = smtpConnection();
    connection.handle.reset();
    connection.account = {};
    gNetState.poSendMailErrorSS.clear();
    gNetState.poSendMailConnected = false;
}

} // namespace korva
