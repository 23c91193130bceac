// Window services: the always-on-top switch, pop-up menus at a control or a point, and the
// program's icon on a window.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace korva {

// Toggles the remembered always-on-top state (off at start), then forceOff turns it off and
// forceOn on (forceOn wins); the window follows the state. True when the window took it.
bool winSetTopmost(QWidget* window, bool forceOff, bool forceOn);

// Shows the menu 5 pixels right of and below the control's top-left corner; returns when it closes.
void winPopupAtControl(QWidget* window, QMenu* menu, QWidget* control);
// Shows the menu at the mouse when the position text holds no blank or starts with one, else at
// "x y" in the window's own scale.
void winPopupAt(QWidget* window, QMenu* menu, const QString& position);

// Sets the window's icon (and, with alsoOwner, its top owner's) from the program's icon of that
// name in its "icons" folder; a missing icon clears the window's icon and is reported twice, for
// the large and for the small size.
void SetIcon(QWidget* window, const QString& iconName, bool alsoOwner);

// Back to the start state (tests).
void resetTopmost();

} // namespace korva
