/*
 * Turns a chart's fonts and strings into measured and placed text. The size comes from the Qt
 * font, the rectangle is laid out relative to the anchor, and the bounds are that rectangle turned
 * and then moved to the anchor.
 */
#include "platform/chart/ChartText.h"

#include <QFontMetricsF>
#include <QTransform>

#include <cmath>

namespace korva::chart {

namespace {

// The box of a rectangle turned by angle degrees counter-clockwise around the origin.
QRectF turnedBounds(const QRectF& rect, double angle)
{
    if (angle == 0)
        return rect;
    QTransform turn;
    // Qt's y axis points down, so a positive angle turns clockwise on the picture; the minus makes
    // it counter-clockwise.
    turn.rotate(-angle);
    return turn.mapRect(rect);
}

} // namespace

QFont toQFont(const Font& font)
{
    QFont q(font.family.isEmpty() ? QStringLiteral("Arial") : font.family);
    // 8 points give 8 * 96 / 72 = 10.67, so 11 pixels. At least 1, as Qt takes no pixel size of
    // zero.
    q.setPixelSize(qMax(1, int(std::lround(font.size * 96.0 / 72.0))));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    return q;
}

QSizeF measureText(const Font& font, const QString& text)
{
    if (text.isEmpty())
        return {};
    const QFontMetricsF metrics(toQFont(font));
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    // Empty lines count for the height, so a text ending in a line break is one line taller.
    return { std::ceil(width), std::ceil(metrics.height() * lines.size()) };
}

PlacedText placeText(const Font& font, const QString& text, QPointF anchor, double angle, Qt::Alignment align)
{
    PlacedText placed;
    placed.text = text;
    placed.anchor = anchor;
    placed.angle = angle;
    const QSizeF size = measureText(font, text);
    // Offsets are taken before the turn: 0 starts the text at the anchor, minus the width ends it
    // there.
    double x = -size.width() / 2;
    if (align & Qt::AlignLeft)
        x = 0;
    else if (align & Qt::AlignRight)
        x = -size.width();
    double y = -size.height() / 2;
    if (align & Qt::AlignTop)
        y = 0;
    else if (align & Qt::AlignBottom)
        y = -size.height();
    placed.rect = QRectF(x, y, size.width(), size.height());
    placed.bounds = turnedBounds(placed.rect, angle).translated(anchor);
    return placed;
}

} // namespace korva::chart
