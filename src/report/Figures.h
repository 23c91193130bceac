// Figures, arrow heads and pictures of report elements.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// Draws the figure described by the element's properties into its box (twips).
void repDrawFigure(ui::DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height, const QString& props);
// Two strokes of the length from (x, y), at angle - 25 and angle + 25 degrees.
void repDrawArrowHead(ui::DrawTarget& target, double x, double y, double length, double angle, int32_t color);
// Draws the stored picture that the value names, fitted into the box (twips).
void repDrawPictureFit(ui::DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
    const QString& pictureValue);

} // namespace korva
