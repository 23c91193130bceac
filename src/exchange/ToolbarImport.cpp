#include "exchange/ToolbarImport.h"

namespace korva {

// Stand-in: the user toolbar is kept; nothing is taken over.
bool ieImportToolbar(const QString&, bool) { return false; }

} // namespace korva
