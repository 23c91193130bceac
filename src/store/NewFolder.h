// Making folders, with a name given or asked from the user.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// A new folder under the parent (the main folder when the id names no folder) for the acting
// user (index in gUsers), who becomes its owner. A template folder gives its colour, icon,
// table style and settings. The name "N-N-M" becomes the default folder name, also in the
// caller's variable. Unless doNotShow the main window shows the new folder. Answers its id; -1
// when refused (gDatabase.accessRefused marks a refusal by level); 0 on a client, which asks the
// server.
[[nodiscard]] int32_t qeNewFolder(int32_t parentId, int32_t userIndex, int32_t templateId, QString& name, bool doNotShow,
    const QString& iconKey);

// Asks the logged-in user for a name and makes the folder under the parent (the shown folder's
// parent when the id names no folder); true when a folder was made.
[[nodiscard]] bool qeAskNewFolder(int32_t parentId, bool doNotShow);

} // namespace korva
