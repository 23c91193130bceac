// Opening the find and timers dialogs.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The find dialog, modeless, for the folder and the search text ("[skip]" keeps the last one).
void suShowFindDialog(int32_t folderId, const QString& text);
// The timers dialog, modal.
void suShowTimersDialog();

} // namespace korva
