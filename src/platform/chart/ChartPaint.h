// Painting pieces every chart shares: colours, fills, boxes and placed texts.
#pragma once

#include "platform/chart/ChartLayout.h"

#include <QBrush>
#include <QColor>
#include <QPen>

class QPainter;

namespace korva::chart {

// The colour with its transparency byte turned into Qt's alpha; the role colours become white
// (background) and black (text); the default colour becomes `fallback`.
QColor toQColor(Color color, const QColor& fallback = Qt::transparent);

QBrush toBrush(const Fill& fill, const QColor& fallback = Qt::transparent);

// A box: its fill, its edge, and a raised or sunken border of light and dark lines.
void paintBox(QPainter& painter, const QRectF& rect, const BoxStyle& style);

void paintText(QPainter& painter, const PlacedText& text, const Font& font, const QColor& color);

// The painters of whole charts and of the legend, each drawing its layout as it stands.
void paintXY(QPainter& painter, const XYChart& chart, const XYLayout& layout);
void paintPie(QPainter& painter, const PieChart& chart, const PieLayout& layout);
void paintLegend(QPainter& painter, const XYChart& chart, const LegendLayout& legend);
// A data point's symbol of that size (pixels across), centred on the point, in the painter's
// pen and brush.
void paintSymbol(QPainter& painter, Symbol symbol, QPointF at, double size);
// A data set's colour with its dash pattern and width as a pen.
QPen dataSetPen(const DataSet& set);

} // namespace korva::chart
