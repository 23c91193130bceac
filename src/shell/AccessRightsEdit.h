// Editing the access settings of a folder or record in the settings dialog.
#pragma once

#include <QString>

namespace korva {

// Edits the access keys of the parameter string, showing the parent's as the inherited levels;
// an access string without an owner mark "!o" gets "!o" 1 even when the dialog is cancelled.
// True when confirmed (the string then holds the edited keys).
bool suEditAccessRights(
    QString& access, const QString& parentAccess, const QString& title, const QString& additions);

} // namespace korva
