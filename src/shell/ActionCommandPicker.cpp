#include "shell/ActionCommandPicker.h"

#include "shell/Log.h"

namespace korva {

// Stand-in: answers the current code, as a cancelled choice does, until the action and script
// editor launchers bring the command chooser.
QString suPickActionCommand(const QString& code, QString&)
{
    txLogEvent(QStringLiteral("The command chooser is not available yet."), QStringLiteral("debug"));
    return code;
}

} // namespace korva
