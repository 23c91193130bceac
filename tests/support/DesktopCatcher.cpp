/*
 * Collects addresses of one scheme in opened. Shell-open targets pass through a handler that
 * filters them by scheme, mailto addresses also arrive through the Qt slot, and the destructor
 * removes both hooks.
 */
#include "support/DesktopCatcher.h"

#include "platform/winapi/WinApi.h"

#include <QDesktopServices>

namespace korva::testing {

QUrl desktopTargetUrl(const QString& target)
{
    return target.startsWith(u'/') ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::StrictMode);
}

DesktopCatcher::DesktopCatcher(const QString& scheme) : m_scheme(scheme)
{
    if (m_scheme == QLatin1String("mailto"))
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    winapi::setShellOpenHandler([this](const QString& target) {
        const QUrl url = desktopTargetUrl(target);
        if (url.scheme() == m_scheme)
            opened << url;
        // Targets of other schemes get the same answer but are not noted.
        return 42;
    });
}

DesktopCatcher::~DesktopCatcher()
{
    if (m_scheme == QLatin1String("mailto"))
        QDesktopServices::unsetUrlHandler(m_scheme);
    winapi::setShellOpenHandler({});
}

void DesktopCatcher::open(const QUrl& url) { opened << url; }

} // namespace korva::testing
