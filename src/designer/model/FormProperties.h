// The form's own section of the property panel: its settings loaded into the panel and stored
// back, its pop-up menu items, and the checking of its name.
#pragma once

#include "common/ParItemList.h"

#include <QString>

namespace korva {

// The shown form's pop-up menu items between a load and a store of the panel; the pop-up menu
// editors change them through its methods.
extern ParSSListClass gFormPopupMenuList;
// The list box that shows those items; set by the window that makes it, nullptr before.
extern ParItemListBox* gFormPopupMenuListBox;

void edLoadFormProperties();
void edStoreFormProperties();

// A form name as typed is stored only while it is clean (trimmed, not empty, none of the
// characters names may not hold); the typing is ended by edCommitFormName, which cleans the
// box's text, says what it changed, stores it and shows it in the box.
bool edFormNameIsClean(const QString& name);
void edCommitFormName();

} // namespace korva
