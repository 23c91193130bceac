// The folder chooser.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Lets the user choose a folder, starting at the default one (caption "" = the default
// caption); answers the chosen folder id, or the default when cancelled.
int32_t suPickFolder(int32_t defaultFolderId, const QString& caption, bool& acceptAny, bool spare,
    bool onlyRecordFolders, const QString& inputRecordSettings);

} // namespace korva
