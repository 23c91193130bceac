#include "shell/DialogLaunchers.h"

#include "shell/WindowNotAvailable.h"

namespace korva {

// Stand-in: the find dialog is not built yet; the user is told so.
void suShowFindDialog(int32_t, const QString&) { tellWindowNotAvailable(QStringLiteral("Find")); }

// Stand-in: the timers dialog is not built yet; the user is told so.
void suShowTimersDialog() { tellWindowNotAvailable(QStringLiteral("Timers")); }

} // namespace korva
