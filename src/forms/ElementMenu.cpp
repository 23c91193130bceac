#include "forms/ElementMenu.h"

namespace korva {

// Stand-in: the element menus are not built yet; no menu opens and nothing changes.
void elsShowElementMenu(int32_t, QWidget*, RecordData&, const QString&, bool, const QString&) { }

} // namespace korva
