// The pop-up menu items of the form the designer's panel shows ("pmenu" list of the form's
// parameters): held between the panel's load and store, shown in FormPopupMenuList.
#pragma once

#include <QString>

namespace korva {

class ParSSListClass;

// The items of the form last loaded into the panel.
extern ParSSListClass& gFormPopupMenuList;

// Reads the items from the form's parameter string, shows them in the designer's list and
// arranges the item editors.
void loadFormPopupMenu(const QString& formParams);
// Writes the items into the form's parameter string.
void storeFormPopupMenu(QString& formParams);

} // namespace korva
