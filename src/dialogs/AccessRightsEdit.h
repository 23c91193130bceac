// Editing the access settings of a folder or record in the settings dialog.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace korva {

// Takes the edited access string while the dialog stays open (its Apply button).
using AccessRightsApply = std::function<void(const QString& access)>;

// Edits the access keys of the parameter string, showing the parent's as the inherited levels;
// an access string without an owner mark "!o" gets "!o" 1 even when the dialog is cancelled.
// True when confirmed (the string then holds the edited keys). Given an apply, the dialog's
// Apply becomes available after each change and hands it the string as it then is.
bool suEditAccessRights(QString& access, const QString& parentAccess, const QString& title, const QString& additions,
    const AccessRightsApply& apply = {});

// The settings dialog's access page: the edited access string, nothing when cancelled or not
// shown. The dialog installs itself at program start.
using AccessRightsDialog = std::function<std::optional<QString>(const QString& access,
    const QString& parentAccess, const QString& title, const QString& additions, const AccessRightsApply& apply)>;
void setAccessRightsDialog(AccessRightsDialog dialog);

} // namespace korva
