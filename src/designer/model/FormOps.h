// Adding, cloning and deleting forms in the designer.
#pragma once

#include <QString>

namespace korva {

// Adds a form at the end of the table named `name` (the default name when empty); false when the
// table is full. Unless `noShow`, the designer lists, builds, selects and shows it.
bool edAddForm(bool noShow, const QString& name);
// Adds a copy of the current form, named after it, and shows it.
void edCloneForm();
// Deletes the current form, with its report styles, saved queries and table styles, unless it is
// the only one, records of it exist, an element of a form refers to it, or the user declines.
void edDeleteForm();

} // namespace korva
