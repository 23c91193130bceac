// Pens, arcs and text lines drawn alike on every drawing target.
#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPainter;

namespace korva::ui {

// A pen of the width in device pixels (at least 1) and the DrawStyle (0 solid ... 5 none).
QPen strokePen(const QColor& color, int width, int16_t drawStyle);

// The ellipse in bounds, or with angles in radians the arc from start to end; negative angles
// join that end to the centre (both negative close a pie).
void drawEllipseOrArc(QPainter& painter, const QRectF& bounds, std::optional<double> start, std::optional<double> end);

// The lines of a text, split at CR LF or LF.
QStringList printedLines(const QString& text);

} // namespace korva::ui
