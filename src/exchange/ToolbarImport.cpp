#include "exchange/ToolbarImport.h"

namespace korva {

bool ieImportToolbar(const QString&, bool) { return false; }

} // namespace korva
