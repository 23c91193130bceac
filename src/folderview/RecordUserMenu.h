// The user operations of a record's form in a window's Record menu.
#pragma once

#include <cstdint>

namespace korva {

struct RecordData;

namespace ui {
class Form;
class Menu;
template <class T> class ControlArray;
} // namespace ui

// Fills the window's user-operation items from the list "pmenu" of the record's form: one item
// per operation and a separator after them, which the main window keeps visible (it parts the
// operations from the rest of its Record menu) and other windows hide. A window other than the
// main window shows its operations menu only when there are operations. A record of no known form
// changes nothing.
void frBuildRecordUserMenu(ui::Form& window, ui::ControlArray<ui::Menu>& mnuRecUserOp,
    ui::Menu* mnuRecUserOpMenu, const RecordData& record);

} // namespace korva
