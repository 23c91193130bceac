// The main window builds no attachment or link menus and draws no record bar yet.
#include "forms/RecordMenus.h"

namespace korva {

void frBuildRecordMenus(QWidget*, const RecordData&) {}

void frDrawRecordBar(const RecordData&) {}

} // namespace korva
