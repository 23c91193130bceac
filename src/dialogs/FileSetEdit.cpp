/*
 * Holds the installed file-set dialog and passes texts to it for editing.
 */
#include "dialogs/FileSetEdit.h"

#include "dialogs/WindowNotAvailable.h"

namespace korva {

namespace {

// Created at first use, so the dialog can be installed at any point of program start.
FileSetDialog& fileSetDialog()
{
    static FileSetDialog dialog;
    return dialog;
}

} // namespace

void setFileSetDialog(FileSetDialog dialog)
{
    fileSetDialog() = std::move(dialog);
}

QString suEditFileSet(const QString& fileSet)
{
    if (!fileSetDialog()) {
        tellWindowNotAvailable(QStringLiteral("File set"));
        return fileSet;
    }
    return fileSetDialog()(fileSet).value_or(fileSet);
}

} // namespace korva
