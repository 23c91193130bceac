#include "support/DesktopCatcher.h"

#include <QDesktopServices>

namespace korva::testing {

DesktopCatcher::DesktopCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

DesktopCatcher::~DesktopCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void DesktopCatcher::open(const QUrl& url) { opened << url; }

} // namespace korva::testing
