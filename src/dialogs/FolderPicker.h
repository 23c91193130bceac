// The launchers of the folder picker: a folder, or a folder or a script variable.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Lets the user choose a folder, starting at the default one (caption "" = the default
// caption); answers the chosen folder id, or the default when cancelled (gPickerCancelTag is
// then "1"). Without acceptAny the main folder is refused and the picker shows again, until
// another folder is confirmed or the user cancels. A recorded answer being replayed is taken
// without showing anything.
int32_t suPickFolder(int32_t defaultFolderId, const QString& caption, bool& acceptAny, bool spare,
    bool onlyRecordFolders, const QString& inputRecordSettings);

// Lets the user choose a folder or a script variable, starting at the value (a folder id as
// text, or "vari" and a variable's name): answers the folder id as text, or the chosen
// variable ("vari" and its name); the value itself when cancelled.
QString suPickFolderOrVariable(const QString& value);

} // namespace korva
