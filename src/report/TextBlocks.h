// Word-wrapped text blocks of report elements.
#pragma once

#include <QSizeF>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// Stand-in: the parameter string is not read yet. Word-wraps the text (CR LF starts a new line)
// into the width from (x, y) and draws the lines from the top until the first further line that
// would end below the height (the first line is always drawn); alignment 0 left, 1 right, 2
// centred in the width. A width narrower than "aaa" draws nothing. Gives the size the block
// takes; with measureOnly nothing is drawn.
QSizeF repDrawTextBlock(ui::DrawTarget& target, const QString& params, double x, double y, double width,
    double height, const QString& text, int32_t color, int16_t alignment, bool measureOnly);

} // namespace korva
