// Files and addresses opened with the desktop's programs, the user told when none opened them.
#pragma once

#include <QString>

namespace korva {

// Opens a file the program has just written; when no program of the desktop opens it, at once
// or once the desktop's launcher has given up, the user is told where the file is.
void suOpenSavedFile(const QString& path);

// Opens a document, folder or web address with the desktop's program; when none opens it, at
// once or later, the user is told. False when it could not be handed over at all.
bool suOpenInDesktop(const QString& target);

} // namespace korva
