// The main window's record-count label.
#pragma once

namespace korva {

// Rewrites the label for the shown folder.
void frUpdateRecordCount();

} // namespace korva
