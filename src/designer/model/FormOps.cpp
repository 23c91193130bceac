#include "designer/model/FormOps.h"

namespace korva {

// Stand-in: no form is added.
bool edAddForm(bool, const QString&) { return false; }

// Stand-in: no form is cloned.
void edCloneForm() {}

// Stand-in: no form is deleted.
void edDeleteForm() {}

} // namespace korva
