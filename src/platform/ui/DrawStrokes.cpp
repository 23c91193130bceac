/*
 * Translates drawing settings, angles in radians and raw text into Qt's pens, arcs and line lists;
 * each function works from its arguments alone.
 */
#include "platform/ui/DrawStrokes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korva::ui {

QPen strokePen(const QColor& color, int width, int16_t drawStyle)
{
    QPen pen(color);
    pen.setWidth(std::max(1, width));
    switch (drawStyle) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    // 0, 6 and unknown styles keep the solid line of a new pen.
    default: break;
    }
    return pen;
}

void drawEllipseOrArc(QPainter& painter, const QRectF& bounds, std::optional<double> start, std::optional<double> end)
{
    if (!start && !end) {
        painter.drawEllipse(bounds);
        return;
    }
    const double a0 = start.value_or(0);
    const double a1 = end.value_or(2 * std::numbers::pi);
    const int startAngle = int(std::lround(std::abs(a0) * 180 / std::numbers::pi * 16));
    int span = int(std::lround(std::abs(a1) * 180 / std::numbers::pi * 16)) - startAngle;
    // Angles are in sixteenths of a degree. From 3π/2 (4320) to π/2 (1440) the difference is
    // -2880; a full turn of 5760 added gives 2880, the half circle through angle 0.
    if (span <= 0)
        span += 360 * 16;
    if (a0 < 0 || a1 < 0) {
        QPainterPath path;
        path.moveTo(bounds.center());
        path.arcTo(bounds, startAngle / 16.0, span / 16.0);
        if (a0 < 0 && a1 < 0)
            path.closeSubpath();
        painter.drawPath(path);
    } else {
        painter.drawArc(bounds, startAngle, span);
    }
}

QStringList printedLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')))
        return {text}; // most texts are one line: no copy to split
    // CR LF becomes LF first, so that no line keeps a CR at its end. A final line break yields an
    // empty last line.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
}

} // namespace korva::ui
