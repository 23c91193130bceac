// Placing a window's form canvas inside its frame BackPic: where the canvas lies (top left,
// centred, or stretched to the window), when the scroll bars show and how far they scroll.
#pragma once

class QWidget;

namespace korva {

// One scroll step of a form canvas, twips.
inline constexpr double canvasScrollStep = 150;

// Places the canvas MainPic inside the window's BackPic, below its record bar and tab strip,
// and sets the scroll bars; design mode (the designer only) keeps a margin and both bars.
void frArrangeCanvas(QWidget* window, bool designMode);
// After the main window's canvas scroll bars changed: arranges its canvas again and gives the
// window back the focus.
void frMainScrollChanged();
// Lays the main window's scroll bars along the inner edges of its BackPic.
void frPlaceMainScrollBars();
// Where the form area of the window begins, twips: the main window's record bar when it shows,
// and the tab strip when it shows.
double frFormTopOffset(QWidget* window);

} // namespace korva
