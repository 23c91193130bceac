// The rich-text toolbar a window shows above its rich-text elements.
#pragma once

class QWidget;

namespace korva {

// Lays out the window's rich-text toolbar by the database setting "rtfbox_butt".
void rtfLayoutToolbar(QWidget* window);
// Places the host window's rich-text toolbar RTBox: fixed at the top, or above the active
// rich-text box, by the database setting "rtfbox_pos".
void rtfPlaceToolbar(QWidget* host);

} // namespace korva
