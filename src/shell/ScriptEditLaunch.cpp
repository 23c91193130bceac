#include "shell/ScriptEditLaunch.h"

namespace korva {

QString suEditScript(const QString& action, const QString& predefinedNames)
{
    // Stand-in: the script editor is not built yet; the action is answered as given, as a
    // cancelled editor answers it.
    Q_UNUSED(predefinedNames);
    return action;
}

} // namespace korva
