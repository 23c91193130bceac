// Names that users type or scripts define: cleaning, renaming duplicates, unique name lists.
#pragma once

#include "actions/VarNameLists.h"

#include <QString>
#include <QStringList>

namespace korva {

// The name trimmed of blanks with ";", ",", "[", "]", "^", "#", "$" and "%" turned into "_";
// an empty name becomes a generated one. Tells the user when it changed more than the blanks.
QString pvCleanName(const QString& name);
// True when pvCleanName would give the name back unchanged: trimmed, not empty, and free of
// the characters it replaces.
bool pvNameIsClean(const QString& name);

// The name followed by a random number from 0 to 99, drawn again until the new name is none of
// the taken names; tells the user the new name.
QString pvRenameDuplicate(const QString& name, const QStringList& takenNames);

// Adds the name, trimmed and in lower case, unless the counted entries already hold it.
void pvAddUniqueName(StringList& list, const QString& name);

// Empties the global, local and defined-name lists; the static list is replaced whole by its filler.
void pvClearVarLists(VarNameLists& lists);

} // namespace korva
