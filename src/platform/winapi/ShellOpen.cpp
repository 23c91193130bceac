#include "platform/winapi/WinApi.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace korva::winapi {

namespace {

constexpr int shellOpened = 42;
constexpr int shellFileNotFound = 2;
constexpr int shellNoAssociation = 31;

std::function<int(const QString&)>& openHandler()
{
    static std::function<int(const QString&)> handler;
    return handler;
}

} // namespace

int shellOpen(const QString& path)
{
    if (openHandler())
        return openHandler()(path);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return shellFileNotFound;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? shellOpened : shellNoAssociation;
}

void setShellOpenHandler(std::function<int(const QString&)> handler) { openHandler() = std::move(handler); }

} // namespace korva::winapi
