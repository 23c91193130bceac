// Adding, cloning and deleting forms in the designer.
#pragma once

#include <QString>

namespace korva {

// Adds a form at the end of the table named `name` (a default name when empty); false when the
// table is full. Unless `noShow`, the designer shows and selects it.
bool edAddForm(bool noShow, const QString& name);
// Adds a copy of the current form.
void edCloneForm();
// Deletes the current form unless refused or declined.
void edDeleteForm();

} // namespace korva
