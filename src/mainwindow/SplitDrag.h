// Dragging the main window's split bars (DragPic 0..3) and the folder tree's width grip: which
// size each moves and when a mouse move is worth a new layout.
#pragma once

#include <cstdint>

namespace korva {

// The state of one drag, from the press to the release of a bar.
struct SplitDragState {
    bool dragging = false;
    int32_t pressX = 0; // twips, where the bar was pressed
    int32_t pressY = 0;
    int32_t startSize = 0;
    double lastMoveTime = 0; // seconds since midnight of the last move handled
};

// Bar 0 sizes the folder tree's height, 1 the folder column's width, 2 the form area's height
// (also kept as the shown form's "h_for_mainform"), 3 the form area's width. The press starts
// from the size the last layout could give.
void beginSplitDrag(SplitDragState& drag, int16_t bar, double x, double y);
// Sets the bar's size from the pointer; true when it changed and the panes must move. Moves
// under 10 ms apart, or of a pixel or less from the press point, change nothing.
bool moveSplitDrag(SplitDragState& drag, int16_t bar, double x, double y, bool leftButton, double now);
void endSplitDrag(SplitDragState& drag);

// The folder column's width for a drag of the tree grip to w (twips) in a window that wide;
// -1 when the move is ignored (the column would leave the content less than 1000 twips).
int32_t treeGripWidth(double w, double windowWidth);

} // namespace korva
