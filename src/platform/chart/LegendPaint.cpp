/*
 * Paints the legend from its layout: the box, then for each entry a sample of its data set and the
 * name. In a line chart the sample is a stroke with the symbol on it, otherwise a filled square.
 */
#include "platform/chart/ChartPaint.h"

#include <QPainter>

namespace korva::chart {

void paintLegend(QPainter& painter, const XYChart& chart, const LegendLayout& legend)
{
    if (legend.box.isEmpty())
        return;
    paintBox(painter, legend.box, chart.legend.box);
    const QColor textColour = toQColor(chart.legend.text.color, Qt::black);
    for (const LegendEntry& entry : legend.entries) {
        const DataSet& set = chart.dataSets[size_t(entry.dataSet)];
        painter.save();
        if (chart.layer == LayerKind::Line) {
            // A line's entry shows its pen through the middle of the swatch.
            QPen pen = dataSetPen(set);
            // A thick line is thinned to half the swatch, at most 5 pixels for a swatch of 10, so
            // that it stays within its row.
            pen.setWidthF(std::min<double>(pen.widthF(), entry.swatch.height() / 2));
            painter.setPen(pen);
            const double y = entry.swatch.center().y();
            painter.drawLine(QPointF(entry.swatch.left() - 2, y), QPointF(entry.swatch.right() + 2, y));
            const QColor colour = toQColor(set.color);
            // The symbol is drawn with the painter's pen and brush, so the line's pen, which may
            // be dashed, has to be replaced first.
            painter.setPen(QPen(colour.darker(150), 1));
            painter.setBrush(colour);
            paintSymbol(painter, set.symbol, entry.swatch.center(),
                std::min<double>(set.symbolSize, entry.swatch.height()));
        } else {
            const QColor colour = toQColor(set.color);
            // Width 0 is Qt's cosmetic pen, one pixel wide at whatever scale the painter has.
            painter.setPen(QPen(colour.darker(140), 0));
            painter.setBrush(colour);
            painter.drawRect(entry.swatch);
        }
        painter.restore();
        paintText(painter, entry.text, chart.legend.text.font, textColour);
    }
}

} // namespace korva::chart
