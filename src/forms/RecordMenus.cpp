// Stand-in: the main window builds no Attachments or Links menus yet; the record bar opens them
// empty.
#include "forms/RecordMenus.h"

namespace korva {

void frBuildRecordMenus(QWidget*, const RecordData&) {}

} // namespace korva
