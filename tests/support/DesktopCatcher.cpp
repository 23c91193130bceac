#include "support/DesktopCatcher.h"

#include <QDesktopServices>

namespace korva::testing {

DesktopCatcher::DesktopCatcher(const QString& scheme) : m_scheme(scheme)
{
    QDesktopServices::setUrlHandler(m_scheme, this, "open");
}

DesktopCatcher::~DesktopCatcher() { QDesktopServices::unsetUrlHandler(m_scheme); }

void DesktopCatcher::open(const QUrl& url) { opened << url; }

} // namespace korva::testing
