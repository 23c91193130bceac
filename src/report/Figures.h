// Figures, arrow heads and pictures of report elements, drawn in the target's device pixels.
#pragma once

#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

namespace ui {
class DrawTarget;
class PictureBox;
} // namespace ui

// The vertex table of a polygon or star holds this many points; a star keeps at most half of
// them as points.
inline constexpr int figureVertexLimit = 33;

// The vertices (device pixels, whole numbers) of a polygon ("fig_i" 3) or star (4) whose box is
// (x, y, width, height) pixels; fewer than three for no polygon.
std::vector<QPointF> repFigureVertices(const QString& props, double x, double y, double width, double height);

// Draws the figure described by the element's properties into its box (twips): an ellipse, a
// rectangle, a line, a polygon or a star, filled with "bkcol" and framed with "bordercol".
void repDrawFigure(ui::DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height, const QString& props);
// Two strokes of the length from (x, y), at angle - 25 and angle + 25 degrees (y grows
// downwards), in the target's twips.
void repDrawArrowHead(ui::DrawTarget& target, double x, double y, double length, double angle, int32_t color);
// Draws the stored picture that the stored-file value names, fitted into the box (twips) with its
// proportions kept and centred; a value that names no readable picture draws nothing.
void repDrawPictureFit(ui::DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
    const QString& pictureValue);
// Copies the source rectangle of the picture box's drawing into the destination rectangle of the
// target, stretched with smoothing (all in device pixels).
void repStretchPicture(ui::DrawTarget& target, double dx, double dy, double dw, double dh, ui::PictureBox& source,
    double sx, double sy, double sw, double sh);

} // namespace korva
