#include "actions/RecordOpMenus.h"

namespace korva {

// Stand-in: the record operations keep the captions the main window's language texts gave
// them; the captions for several selected records come with the record operations.
void pvSetRecordOpMenuCaptions(bool) {}

} // namespace korva
