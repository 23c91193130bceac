// The pictures of the editing commands the designers share (cut, copy, paste, delete, to the
// front, to the back), painted into a 16-pixel icon (see smallIcon).
#pragma once

class QPainter;

namespace korva {

void paintCut(QPainter& p);
void paintCopy(QPainter& p);
void paintPaste(QPainter& p);
// A red cross.
void paintDelete(QPainter& p);
// Two overlapping boxes, the marked one in front or behind.
void paintStacked(QPainter& p, bool front);

} // namespace korva
