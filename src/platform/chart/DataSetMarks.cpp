/*
 * Makes the pen for a data set's line and draws the symbol that marks a point, using the pen and
 * brush already set on the painter.
 */
#include "platform/chart/ChartPaint.h"

#include <QPainter>

#include <algorithm>

namespace korva::chart {

QPen dataSetPen(const DataSet& set)
{
    // A pen of width 0 would be cosmetic in Qt and ignore the painter's scale, so the least width
    // is 1.
    QPen pen(toQColor(set.color), std::max(1, set.lineWidth));
    // Indexed by the Dash value, so the order here must follow that enum.
    static constexpr Qt::PenStyle styles[] = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine };
    pen.setStyle(styles[int(set.dash)]);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void paintSymbol(QPainter& painter, Symbol symbol, QPointF at, double size)
{
    const double r = size / 2;
    switch (symbol) {
    case Symbol::None:
        return;
    case Symbol::Square:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, size, size));
        return;
    case Symbol::Circle:
        painter.drawEllipse(at, r, r);
        return;
    case Symbol::Diamond:
        painter.drawPolygon(
            QPolygonF({ at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0) }));
        return;
    case Symbol::Triangle:
        painter.drawPolygon(QPolygonF({ at + QPointF(0, -r), at + QPointF(r, r), at + QPointF(-r, r) }));
        return;
    }
}

} // namespace korva::chart
