#include "shell/ScriptEdit.h"

namespace korva {

// Stand-in: the action editor window is not built yet; the action line is answered as given,
// as a cancelled editor answers it.
QString suEditScript(const QString& action, const QString&)
{
    return action;
}

} // namespace korva
