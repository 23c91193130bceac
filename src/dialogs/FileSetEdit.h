// Editing a file set: the sources of files an operation takes, one per line.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace korva {

// The edited file-set text; the text as given when cancelled or when no settings dialog is free.
QString suEditFileSet(const QString& fileSet);

// The settings dialog's file-set page: the edited text, nothing when cancelled or not shown.
// The dialog installs itself at program start.
using FileSetDialog = std::function<std::optional<QString>(const QString& fileSet)>;
void setFileSetDialog(FileSetDialog dialog);

} // namespace korva
