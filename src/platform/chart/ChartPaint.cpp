/*
 * Turns the chart's own colours, fills, boxes and placed texts into QPainter calls. toBrush()
 * resolves its colours through toQColor(), and paintBox() and paintText() save and restore the
 * painter, so callers keep their pen, brush and transform.
 */
#include "platform/chart/ChartPaint.h"

#include "platform/chart/ChartText.h"

#include <QLinearGradient>
#include <QPainter>

namespace korva::chart {

QColor toQColor(Color color, const QColor& fallback)
{
    if (color == defaultColor)
        return fallback;
    if (color == backgroundColor)
        return Qt::white;
    if (color == textColor)
        return Qt::black;
    // The top byte is transparency, the reverse of alpha: 0x80FF0000 gives red with alpha 127, and
    // 0 there is opaque.
    return QColor(
        int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF), 255 - int(color >> 24));
}

QBrush toBrush(const Fill& fill, const QColor& fallback)
{
    if (!fill.gradient)
        return toQColor(fill.color, fallback);
    QLinearGradient gradient(fill.from, fill.to);
    gradient.setColorAt(0, toQColor(fill.color, fallback));
    gradient.setColorAt(1, toQColor(fill.color2, fallback));
    return gradient;
}

void paintBox(QPainter& painter, const QRectF& rect, const BoxStyle& style)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toBrush(style.fill));
    painter.drawRect(rect);
    // Half a pixel in, a one-pixel line stays within the rectangle.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor edge = toQColor(style.edge);
    if (style.raised != 0) {
        // A raised box is lit from the top left; a sunken one from the bottom right.
        const QColor light(255, 255, 255, 200), dark(0, 0, 0, 110);
        const QColor& topLeft = style.raised > 0 ? light : dark;
        const QColor& bottomRight = style.raised > 0 ? dark : light;
        const QRectF bevel = inner.adjusted(1, 1, -1, -1);
        painter.setPen(QPen(topLeft, 2));
        painter.drawPolyline(QPolygonF({ bevel.bottomLeft(), bevel.topLeft(), bevel.topRight() }));
        painter.setPen(QPen(bottomRight, 2));
        painter.drawPolyline(QPolygonF({ bevel.topRight(), bevel.bottomRight(), bevel.bottomLeft() }));
    }
    // A default edge colour has become transparent by now and draws no outline.
    if (edge.alpha() > 0) {
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner);
    }
    painter.restore();
}

void paintText(QPainter& painter, const PlacedText& text, const Font& font, const QColor& color)
{
    if (text.text.isEmpty() || color.alpha() == 0)
        return;
    painter.save();
    // Moving to the anchor first makes the text turn around it. Qt's positive angles turn
    // clockwise on the screen and the layout's counter-clockwise, hence the minus below: 90 makes
    // the text read upward.
    painter.translate(text.anchor);
    if (text.angle != 0)
        painter.rotate(-text.angle);
    painter.setFont(toQFont(font));
    painter.setPen(color);
    // Lines centred on one another, as a chart's labels are.
    painter.drawText(text.rect, Qt::AlignHCenter | Qt::AlignVCenter, text.text);
    painter.restore();
}

} // namespace korva::chart
