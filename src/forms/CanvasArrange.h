// Placing a window's form canvas inside its background pane.
#pragma once

class QWidget;

namespace korva {

// Places the form canvas MainPic inside the window's BackPic, below its record bar and tab strip,
// and sets the scroll bars.
void frArrangeCanvas(QWidget* window, bool designMode);
// After the main window's canvas scroll bars changed: arranges its canvas again and gives the
// window back the focus.
void frMainScrollChanged();

} // namespace korva
