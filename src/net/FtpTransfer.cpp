#include "net/FtpTransfer.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "base/Progress.h"
#include "common/EventWait.h"
#include "common/WildcardMask.h"
#include "net/CurlTransfer.h"
#include "net/NetWindowsLink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopedValueRollback>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

// The transfers run one command at a time: each command is handed to libcurl and the routine then waits, letting window events through, for the state
// that the transfer's events set ("connection_done", "upload_done" or "error"). libcurl keeps
// the logged-in connection between the commands of a sequence. It asks the server for TLS
// (AUTH TLS) and uses it, with the certificate checked, whenever the server offers it.

namespace korva {

namespace {

const QString stateConnected = QStringLiteral("connection_done");
const QString stateCompleted = QStringLiteral("upload_done");
const QString stateError = QStringLiteral("error");

constexpr int connectionWaitSeconds = 10;
constexpr int listingWaitSeconds = 10;
constexpr int ftpPollMs = 20;
// A listing is names only; a server that sends more than this is not listing a folder.
constexpr qint64 listingByteLimit = 4LL * 1024 * 1024;

// Everything one FTP sequence keeps between its commands. One sequence runs at a time.
struct FtpSession {
    QByteArray address; // "ftp://host" as connecting set it; empty when not connected
    QString login;
    QString password; // held for the sequence only, never logged
    // The folder a deletion works in. The listing and the deletions name it themselves, so a
    // folder that cannot be entered never turns them on the login folder.
    QString workDir;
    QString state;      // "", "connection_done", "upload_done" or "error"
    bool listNow = false;
    QString listing; // the last listing, one name a line
    QString lastResponse;
    std::unique_ptr<CurlTransfer> command;
    bool busy = false; // a sequence runs; window events during its waits may not start another
};

FtpSession& ftp()
{
    static FtpSession session;
    return session;
}

// A command the program could not hand over, as the number and description of the error.
struct CommandError {
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

// The error numbers are libcurl's, so that ours read like the transfers' own.
CommandError badName() { return {CURLE_URL_MALFORMAT, QStringLiteral("a name holds a line break")}; }

bool holdsLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

void ftpLogWrite(const QString& text) { txLogEvent(text, QStringLiteral("FTP")); }

// The remote path as the encoded path of an address: each folder and name percent-encoded, and
// a path from the server's root led by "%2F" (a plain "/" there means the login folder).
QByteArray encodedPath(const QString& path)
{
    QByteArray encoded;
    QString rest = path;
    if (rest.startsWith(u'/')) {
        encoded = "%2F";
        rest = rest.mid(1);
        if (!rest.isEmpty())
            encoded += '/';
    }
    const QStringList parts = rest.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            encoded += '/';
        encoded += QUrl::toPercentEncoding(parts.at(i));
    }
    return encoded;
}

QByteArray folderAddress(const QString& dir)
{
    QByteArray path = encodedPath(dir);
    if (!path.isEmpty() && !path.endsWith('/'))
        path += '/';
    return ftp().address + '/' + path;
}

// What a transfer reports of its course.
enum class FtpEvent { Connected, ResponseReceived, Failed, Completed };

void inetFTP_StateChanged(FtpEvent event)
{
    FtpSession& s = ftp();
    switch (event) {
    case FtpEvent::Connected:
        ftpLogWrite(QStringLiteral("Connected"));
        s.state = stateConnected;
        break;
    case FtpEvent::ResponseReceived:
        ftpLogWrite(QStringLiteral("Response Received ") + s.lastResponse);
        break;
    case FtpEvent::Failed:
        txLogEvent(QString::number(s.command->responseCode()) + QStringLiteral("    ") + s.command->error(),
            QStringLiteral("Error"));
        s.state = stateError;
        break;
    case FtpEvent::Completed:
        ftpLogWrite(QStringLiteral("Complete: ") + s.lastResponse);
        if (s.listNow) {
            s.listNow = false;
            s.listing = QString::fromUtf8(s.command->body());
            ftpLogWrite(s.listing);
        }
        s.state = stateCompleted;
        break;
    }
}

int ftpConnected(void*, char*, char*, int, int)
{
    inetFTP_StateChanged(FtpEvent::Connected);
    return CURL_PREREQFUNC_OK;
}

// The server's replies, line by line, go to the log as they come; what the program sends is not
// looked at, as it holds the password.
int ftpTrace(CURL*, curl_infotype type, char* data, size_t size, void*)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    ftp().lastResponse = QString::fromUtf8(data, qsizetype(size)).trimmed();
    inetFTP_StateChanged(FtpEvent::ResponseReceived);
    return 0;
}

size_t ftpReadFile(char* buffer, size_t size, size_t count, void* user)
{
    const qint64 got = static_cast<QFile*>(user)->read(buffer, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

enum class FtpCommand { Put, Delete, ChangeDir, List };

// Hands one command to a new transfer over the session's connection. `local` is the file to
// upload; `remote` the remote name or folder.
CommandError giveCommand(FtpCommand command, const QString& local, const QString& remote)
{
    FtpSession& s = ftp();
    if (s.command && s.command->running())
        return {CURLE_AGAIN, QStringLiteral("a command is still running")};
    if (s.address.isEmpty())
        return {CURLE_URL_MALFORMAT, QStringLiteral("not connected")};
    if (holdsLineBreak(remote))
        return badName();

    auto transfer = std::make_unique<CurlTransfer>();
    CURL* easy = transfer->handle();
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_USERNAME, s.login.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, s.password.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, ftpConnected);
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, ftpTrace);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);

    // Both live as long as the transfer, whose finished hook holds them.
    std::shared_ptr<QFile> file;
    std::shared_ptr<curl_slist> quote;
    switch (command) {
    case FtpCommand::Put: {
        file = std::make_shared<QFile>(local);
        if (!file->open(QIODevice::ReadOnly))
            return {CURLE_READ_ERROR, QStringLiteral("can not read the file ") + local};
        transfer->setUrl(ftp().address + '/' + encodedPath(remote));
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, ftpReadFile);
        curl_easy_setopt(easy, CURLOPT_READDATA, file.get());
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file->size()));
        break;
    }
    case FtpCommand::Delete:
        // Sent after the transfer has gone into the folder, so the name is the folder's own.
        transfer->setUrl(folderAddress(s.workDir));
        quote.reset(curl_slist_append(nullptr, (QStringLiteral("DELE ") + remote).toUtf8().constData()),
            curl_slist_free_all);
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, quote.get());
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case FtpCommand::ChangeDir:
        transfer->setUrl(folderAddress(remote));
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case FtpCommand::List:
        transfer->setUrl(folderAddress(s.workDir));
        curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L);
        transfer->setByteLimit(listingByteLimit);
        break;
    }

    CurlTransfer* running = transfer.get();
    transfer->setFinishedHook([running, file, quote] {
        inetFTP_StateChanged(running->outcome() == CurlOutcome::Done ? FtpEvent::Completed : FtpEvent::Failed);
    });
    s.command = std::move(transfer);
    s.lastResponse.clear();
    s.command->start();
    return {};
}

// Waits for the state, letting window events through, for at most the seconds. A state that
// comes later in a command's course counts as reached: a short command may be connected and
// completed between two looks.
bool ftpWaitState(const QString& wanted, int timeOutSec, double percent)
{
    FtpSession& s = ftp();
    const auto reached = [&s, &wanted] {
        return s.state == wanted || (wanted == stateConnected && s.state == stateCompleted);
    };
    QElapsedTimer clock;
    clock.start();
    while (!reached() && s.state != stateError && clock.elapsed() < timeOutSec * 1000LL) {
        suShowProgress(percent, QStringLiteral("..."));
        runEventsFor(ftpPollMs);
    }
    if (!reached() && s.state != stateError) {
        // A command given up on must not finish later into the next command's wait.
        if (s.command)
            s.command->cancel();
        txLogEvent(QStringLiteral("FTP timeout: ") + QString::number(timeOutSec) + QStringLiteral(" sec"),
            QStringLiteral("error"));
        return false;
    }
    return s.state != stateError;
}

// One command of a sequence, told apart by what it shows, logs and waits for.
struct FtpStep {
    FtpCommand command;
    const char* progressText; // followed by the name and "..."
    const char* logText;      // followed by the name
    int completionWaitSeconds;
    const char* errorPrefix;
};

constexpr FtpStep uploadStep{FtpCommand::Put, "Uploading ", "Starting Upload: ", 60, "FTP Upload error: "};
constexpr FtpStep deleteStep{FtpCommand::Delete, "Deleting ", "Starting deleting: ", 10, "FTP Delete error: "};
constexpr FtpStep changeDirStep{FtpCommand::ChangeDir, "Changing Dir ", "Changing dir: ", 60, "FTP CD error: "};

bool runStep(const FtpStep& step, const QString& local, const QString& name, double percent, bool waitConnection)
{
    FtpSession& s = ftp();
    suShowProgress(percent, QString::fromLatin1(step.progressText) + name + QStringLiteral("..."));
    ftpLogWrite(QString::fromLatin1(step.logText) + name);
    s.state.clear();
    if (const CommandError error = giveCommand(step.command, local, name)) {
        txLogEvent(QString::fromLatin1(step.errorPrefix) + QString::number(error.number) + u' ' + error.description,
            QStringLiteral("error"));
        return false;
    }
    if (waitConnection) {
        if (!ftpWaitState(stateConnected, connectionWaitSeconds, percent)) {
            txLogEvent(QStringLiteral("FTP Connection Failed"), QStringLiteral("error"));
            return false;
        }
        if (s.state == stateConnected)
            s.state.clear();
    }
    return ftpWaitState(stateCompleted, step.completionWaitSeconds, percent);
}

bool ftpConnect(const QString& host, const QString& login, const QString& password)
{
    FtpSession& s = ftp();
    s.address.clear();
    const QString address
        = host.toLower().startsWith(QLatin1String("ftp://")) ? host : QStringLiteral("ftp://") + host;
    const QUrl url(address, QUrl::StrictMode);
    CommandError refused;
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || !url.userInfo().isEmpty())
        refused = {CURLE_URL_MALFORMAT, QStringLiteral("not an FTP host: ") + host};
    else if (holdsLineBreak(login) || holdsLineBreak(password))
        refused = {CURLE_LOGIN_DENIED, QStringLiteral("the user name or password holds a line break")};
    if (refused) {
        txLogEvent(QStringLiteral("FTPConnect - ") + QString::number(refused.number) + u' ' + refused.description,
            QStringLiteral("error"));
        return false;
    }
    s.address = url.toEncoded();
    s.login = login;
    s.password = password;
    return true;
}

// Ends a sequence: nothing of it, the password least of all, stays behind.
void endSequence()
{
    FtpSession& s = ftp();
    suShowProgress(200);
    s.listNow = false;
    s.command.reset();
    s.password.clear();
    s.login.clear();
    s.address.clear();
    s.workDir.clear();
}

// Whether a sequence may not start: the developer switch is on, or another sequence runs (it
// would take over the connection and the state the running one waits on).
bool mayNotStart()
{
    if (netWindowsLink().mailFtpSwitchedOff()) {
        ftpLogWrite(QStringLiteral("FTP is off. Cancel"));
        return true;
    }
    if (ftp().busy) {
        txLogEvent(QStringLiteral("FTP error: another transfer is running"), QStringLiteral("error"));
        return true;
    }
    return false;
}

bool isDotName(const QString& name) { return name == QLatin1String(".") || name == QLatin1String(".."); }

bool matchesMask(const QString& name, const QString& mask)
{
    const QStringList alternatives = mask.split(u'|');
    for (const QString& alternative : alternatives) {
        if (glMatchMask(name, alternative, false))
            return true;
    }
    return false;
}

} // namespace

QString ftpSeparateHostDir(QString& host)
{
    QString text = host;
    text.replace(u'\\', u'/');
    text.remove(QStringLiteral("ftp://"), Qt::CaseInsensitive);
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        host = text;
        return {};
    }
    host = text.left(slash);
    QString dir = text.mid(slash + 1);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

bool ftpUploadFiles(const QString& location, const QString& login, const QString& password,
    const QStringList& files, int32_t& uploaded)
{
    uploaded = 0;
    if (files.isEmpty())
        return true;
    if (mayNotStart())
        return false;
    const QScopedValueRollback busy(ftp().busy, true);
    QString host = location;
    const QString dir = ftpSeparateHostDir(host);
    suShowProgress(5, QStringLiteral("Connecting to FTP"));
    ftp().state.clear();
    if (ftpConnect(host, login, password)) {
        const qsizetype count = files.size();
        for (qsizetype i = 0; i < count; ++i) {
            const QString name = glFileName(files.at(i));
            const double percent = 10 + 88.0 * double(i) / double(count);
            if (!runStep(uploadStep, files.at(i), dir + name, percent, i == 0))
                break;
            ++uploaded;
        }
    }
    endSequence();
    return uploaded == files.size();
}

bool ftpDeleteFile(const QString& location, const QString& login, const QString& password, const QString& name)
{
    if (mayNotStart())
        return false;
    FtpSession& s = ftp();
    const QScopedValueRollback busy(s.busy, true);
    QString host = location;
    const QString dir = ftpSeparateHostDir(host);
    suShowProgress(5, QStringLiteral("Connecting to FTP"));
    s.state.clear();
    ftpConnect(host, login, password);
    suShowProgress(20, QStringLiteral("Chnging dir..."));
    s.workDir = dir.isEmpty() ? QStringLiteral("/") : dir;
    runStep(changeDirStep, {}, s.workDir, 20, true);

    s.state.clear();
    s.listNow = true;
    s.listing.clear();
    const CommandError error = giveCommand(FtpCommand::List, {}, {});
    const bool listed = !error && ftpWaitState(stateCompleted, listingWaitSeconds, 0);
    if (listed) {
        // Only plain names of the folder itself are deleted: no paths, no "." or "..".
        const QStringList lines = s.listing.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.contains(u'/') || isDotName(line) || !matchesMask(line, name))
                continue;
            runStep(deleteStep, {}, line, 50 + 40.0 * double(i) / double(lines.size()), false);
        }
    }
    endSequence();
    if (!listed)
        txLogEvent(QStringLiteral("FTP error: ") + QString::number(error.number) + u' ' + error.description,
            QStringLiteral("error"));
    return listed;
}

} // namespace korva
