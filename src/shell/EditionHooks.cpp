#include "shell/EditionHooks.h"

namespace korva {

QString akGetEditionValue(const QString&) { return {}; }
QString akOnEvent(const QString&, const QString&) { return {}; }
void akAfterStartup() {}

} // namespace korva
