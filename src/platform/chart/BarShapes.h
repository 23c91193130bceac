// Bars as solids: a cross-section (box, cylinder, diamond, polygon, star) drawn out along the
// bar, or narrowing to a point (cone, pyramid), seen from the front with the depth running up
// and to the right.
#pragma once

#include "platform/chart/ChartSpec.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace korva::chart {

struct BarSolid {
    QRectF front; // the bar's front face
    bool horizontal = false; // the bar grows along x (swapped charts)
    bool negative = false; // it grows from the end at the bottom (left) toward the other
    QPointF depth; // offset of the back from the front
    BarShape shape = BarShape::Box;
    int sides = 0; // polygons and stars
    QColor color;
    QColor edge;
};

void paintBar(QPainter& painter, const BarSolid& bar);

} // namespace korva::chart
