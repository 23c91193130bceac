#include "actions/ToolbarEditor.h"

namespace korva {

// Stand-in: the database-properties window with its toolbar page is not built yet; the bar's
// definition stays as it is.
void pvEditToolbar(int, int) {}

} // namespace korva
