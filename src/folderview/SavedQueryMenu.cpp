#include "folderview/SavedQueryMenu.h"

namespace korva {

// The main window has no saved-query menu yet.
void frFillSavedQueryMenu() {}

} // namespace korva
