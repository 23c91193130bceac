#include "forms/ElementMenuCommands.h"

namespace korva {

// Stand-in: the element menu's commands are not built yet; choosing one changes nothing.
void elsRunMenuCommand(const QString&, QWidget*, RecordData&, int16_t) { }

} // namespace korva
