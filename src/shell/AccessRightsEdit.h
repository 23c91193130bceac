// Editing the access settings of a folder or record in the settings dialog.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace korva {

// Edits the access keys of the parameter string, showing the parent's as the inherited levels;
// an access string without an owner mark "!o" gets "!o" 1 even when the dialog is cancelled.
// True when confirmed (the string then holds the edited keys).
bool suEditAccessRights(
    QString& access, const QString& parentAccess, const QString& title, const QString& additions);

// The settings dialog's access page: the edited access string, nothing when cancelled or not
// shown. The dialog installs itself at program start.
using AccessRightsDialog = std::function<std::optional<QString>(
    const QString& access, const QString& parentAccess, const QString& title, const QString& additions)>;
void setAccessRightsDialog(AccessRightsDialog dialog);

} // namespace korva
