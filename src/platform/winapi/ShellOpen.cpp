#include "platform/winapi/WinApi.h"

#include "platform/winapi/WinApiLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace korva::winapi {

namespace {

constexpr int shellOpened = 42;
constexpr int shellFileNotFound = 2;
constexpr int shellNoAssociation = 31;
// The desktop launcher's exit code for a file that does not exist.
constexpr int launcherFileNotFound = 2;

std::function<int(const QString&)>& openHandler()
{
    static std::function<int(const QString&)> handler;
    return handler;
}

void reportFailure(const ShellOpenFailed& onFailed, int answer)
{
    if (onFailed)
        onFailed(answer);
}

// Hands the target (an absolute path or a URL with its scheme, so never an option) to the
// desktop's launcher without waiting for it: the launcher may run the program it picks in the
// foreground and end only when that program does. Its end tells whether it found one; onFailed
// hears of that end, or of a launcher that could not start. 31 when there is no launcher.
int launch(const QString& target, const ShellOpenFailed& onFailed)
{
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        qCWarning(lcWinApi) << "no desktop launcher (xdg-open) on the search path; not opened:" << target;
        return shellNoAssociation;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
        [process, target, onFailed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            qCWarning(lcWinApi) << "the desktop launcher could not start; not opened:" << target;
            process->deleteLater();
            reportFailure(onFailed, shellNoAssociation);
        });
    QObject::connect(process, &QProcess::finished, process,
        [process, target, onFailed](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status == QProcess::NormalExit && exitCode == 0)
                return;
            qCWarning(lcWinApi) << "the desktop launcher did not open" << target << "exit code" << exitCode;
            reportFailure(onFailed,
                status == QProcess::NormalExit && exitCode == launcherFileNotFound ? shellFileNotFound
                                                                                   : shellNoAssociation);
        });
    process->start(launcher, { target });
    return shellOpened;
}

// The answer of an open, told to onFailed at once when it failed.
int answered(int answer, const ShellOpenFailed& onFailed)
{
    if (answer <= 32)
        reportFailure(onFailed, answer);
    return answer;
}

} // namespace

int shellOpen(const QString& path, const ShellOpenFailed& onFailed)
{
    if (openHandler())
        return answered(openHandler()(path), onFailed);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return answered(shellFileNotFound, onFailed);
    return answered(launch(file.absoluteFilePath(), onFailed), onFailed);
}

bool openWithShell(const QString& target, const ShellOpenFailed& onFailed)
{
    if (openHandler())
        return answered(openHandler()(target), onFailed) > 32;
    if (target.trimmed().isEmpty())
        return answered(shellFileNotFound, onFailed) > 32;
    // An existing file or folder is always opened as such, even when its name looks like a URL.
    const QFileInfo file(target);
    if (file.exists())
        return answered(launch(file.absoluteFilePath(), onFailed), onFailed) > 32;
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid() || url.scheme().isEmpty())
        return answered(shellNoAssociation, onFailed) > 32;
    return answered(launch(url.toString(QUrl::FullyEncoded), onFailed), onFailed) > 32;
}

void setShellOpenHandler(std::function<int(const QString&)> handler) { openHandler() = std::move(handler); }

} // namespace korva::winapi
