#include "shell/ScriptDesignerLaunch.h"

#include "shell/WindowNotAvailable.h"

namespace korva {

// Stand-in: the script designer is not built yet; the user is told so.
void suOpenScriptDesigner() { tellWindowNotAvailable(QStringLiteral("Script designer")); }

} // namespace korva
