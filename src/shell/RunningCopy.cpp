#include "shell/RunningCopy.h"

#include "base/Log.h"
#include "common/WholeFile.h"
#include "platform/winapi/MessageChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

namespace korva {

namespace {

// The one message of the hand-over: a copy-data block holding the working folder, a line
// break and the command line, in UTF-8. The running copy answers 1 when it took it.
constexpr qint32 handOverCode = 1;
constexpr int handOverTimeoutMs = 5000;

struct RunningCopyState {
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<winapi::MessageServer> server;
    QString endpointFile;
    CommandLineHandler handler;
    // Handed lines wait here until the start-up has ended, and while the handler works on the
    // one before (it may ask the user, in a loop of its own that would take the next one).
    std::deque<HandedCommandLine> waiting;
    bool started = false;
    bool working = false;
};

RunningCopyState& runningCopy()
{
    static RunningCopyState s;
    return s;
}

QString readEndpoint(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool writeEndpoint(const QString& path, const QString& endpoint)
{
    WholeFile file(path);
    if (!file.open())
        return false;
    file.file().setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(endpoint.toUtf8()) && file.commit();
}

bool sendToRunningCopy(const QString& endpoint, const QString& commandLine)
{
    winapi::WindowMessage message;
    message.message = winapi::msg::copyData;
    message.dwData = handOverCode;
    message.data = (QDir::currentPath() + QLatin1Char('\n') + commandLine).toUtf8();
    message.hasData = true;
    const std::optional<qint32> answer = winapi::sendWindowMessage(endpoint, message, handOverTimeoutMs);
    return answer && *answer == 1;
}

void workOnNextLine()
{
    RunningCopyState& s = runningCopy();
    if (!s.started || s.working || s.waiting.empty())
        return;
    const HandedCommandLine handed = s.waiting.front();
    s.waiting.pop_front();
    s.working = true;
    s.handler(handed);
    s.working = false;
    QTimer::singleShot(0, QCoreApplication::instance(), workOnNextLine);
}

qint32 receive(const winapi::WindowMessage& message)
{
    if (message.message != winapi::msg::copyData || message.dwData != handOverCode || !message.hasData)
        return 0;
    const QString text = QString::fromUtf8(message.data);
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    if (lineBreak < 0)
        return 0;
    runningCopy().waiting.push_back({text.left(lineBreak), text.mid(lineBreak + 1)});
    // The sender waits for the answer only: the work (which may ask the user) comes after it.
    QTimer::singleShot(0, QCoreApplication::instance(), workOnNextLine);
    return 1;
}

bool listenAsRunningCopy(RunningCopyState& s, const QString& endpointFile, CommandLineHandler handler)
{
    auto server = std::make_unique<winapi::MessageServer>();
    if (!server->listen(QStringLiteral("korva-instance")))
        return false;
    server->setHandler(receive);
    if (!writeEndpoint(endpointFile, server->endpoint()))
        return false;
    s.handler = std::move(handler);
    s.server = std::move(server);
    s.endpointFile = endpointFile;
    return true;
}

} // namespace

bool handOverToRunningCopy(const QString& folder, const QString& commandLine, CommandLineHandler handler)
{
    RunningCopyState& s = runningCopy();
    const QDir dir(folder);
    const QString endpointFile = dir.filePath(QStringLiteral("running.endpoint"));
    auto lock = std::make_unique<QLockFile>(dir.filePath(QStringLiteral("running.lock")));
    // Only a lock whose process is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        s.lock = std::move(lock);
        if (!listenAsRunningCopy(s, endpointFile, std::move(handler)))
            txWriteLogLine(QStringLiteral("Later starts cannot reach this copy"), QStringLiteral("warning"));
        return false;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        const QString endpoint = readEndpoint(endpointFile);
        if (!endpoint.isEmpty() && sendToRunningCopy(endpoint, commandLine))
            return true;
        txWriteLogLine(QStringLiteral("The running copy did not take the command line; starting on its own"),
            QStringLiteral("warning"));
    }
    return false;
}

void takeHandedCommandLines()
{
    runningCopy().started = true;
    QTimer::singleShot(0, QCoreApplication::instance(), workOnNextLine);
}

void releaseRunningCopy()
{
    RunningCopyState& s = runningCopy();
    s.server.reset();
    s.handler = {};
    s.waiting.clear();
    s.started = false;
    if (!s.endpointFile.isEmpty())
        QFile::remove(s.endpointFile);
    s.endpointFile.clear();
    s.lock.reset();
}

} // namespace korva
