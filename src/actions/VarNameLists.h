// Lists of names for the variable menus of the script and formula editors.
#pragma once

#include <QStringList>

#include <cstdint>

namespace korva {

// A list of names: the entries 0 to Count - 1 of Items count; Items may hold more slots.
struct StringList {
    QStringList Items;
    int32_t Count = 0;
};

// The four variable-name lists of the script editor.
struct VarNameLists {
    StringList Globals;
    StringList Statics;
    StringList Locals;
    StringList Defined;
};

} // namespace korva
