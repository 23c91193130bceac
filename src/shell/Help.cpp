#include "shell/Help.h"

#include "shell/Log.h"

namespace korva {

void suShowHelp(const QString& topic) { txLogEvent(QStringLiteral("Help topic: ") + topic, QStringLiteral("info")); }

} // namespace korva
