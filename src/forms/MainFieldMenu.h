// The main window's menu of the fields a record's title may come from.
#pragma once

namespace korva {

// One item per element of the main window's form that holds data, its id as the tag, the form's
// main field checked; the first item is kept and reused.
void frFillMainFieldMenu();

} // namespace korva
