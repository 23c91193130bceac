// Placing the main window's panes from the headless layout (PaneLayout.h), and the whole-window
// rearrangement that also brings the panels depending on it up to date.
#pragma once

#include <QSizeF>

#include <cstdint>

class QWidget;

namespace korva {

struct PaneLayoutInput;
struct PaneRect;

// Lays out the panes and then the form canvas, the user toolbar, the error strip, the result
// grids and the rich-text toolbar; nothing when skip is -1.
void frRearrangeMainWindow(int16_t skip);
// Places every pane; with dragging -1 the split bars keep their places.
void frLayoutMainWindow(int16_t dragging);
// Moves the control to the rectangle and, unless keepVisibility is -1, shows or hides it.
void frPlacePane(QWidget* control, const PaneRect& rect, int16_t keepVisibility);
// Parks the grid's new-record button out of view, out of the tab order.
void frParkNewRecordButton();

// The screen the main window is on, in twips, at least as large as the window.
QSizeF screenSizeTwips();
// What the layout reads, taken from the program's state and the main window's controls.
PaneLayoutInput currentPaneLayoutInput(bool dragging);

} // namespace korva
