#include "platform/chart/BarShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korva::chart {

namespace {

// A point of the cross-section: s across the bar (-1 .. 1), t from front (0) to back (1).
struct SectionPoint {
    double s, t;
};

std::vector<SectionPoint> ring(int corners, double turn, double innerShare)
{
    std::vector<SectionPoint> points;
    const int count = innerShare > 0 ? 2 * corners : corners;
    for (int k = 0; k < count; ++k) {
        const double r = innerShare > 0 && k % 2 == 1 ? innerShare : 1;
        const double a = turn + k * 2 * M_PI / count;
        points.push_back({ r * std::cos(a), 0.5 - 0.5 * r * std::sin(a) });
    }
    return points;
}

std::vector<SectionPoint> section(BarShape shape, int sides)
{
    switch (shape) {
    case BarShape::Box:
    case BarShape::Pyramid:
        return { { -1, 0 }, { 1, 0 }, { 1, 1 }, { -1, 1 } };
    case BarShape::Diamond:
        return { { 0, 0 }, { 1, 0.5 }, { 0, 1 }, { -1, 0.5 } };
    case BarShape::Cylinder:
    case BarShape::Cone:
        return ring(48, 0, 0);
    case BarShape::Polygon:
        return ring(std::max(3, sides), -M_PI / 2, 0);
    case BarShape::Star:
        return ring(std::max(3, sides), -M_PI / 2, 0.45);
    }
    return {};
}

struct Face {
    QPolygonF polygon;
    double back; // how far back the face lies: drawn from the back forward
    double light; // 0 dark .. 1 lit
};

// A round solid's facets as one outline filled with their shades as a gradient across the bar:
// facets filled one by one would show seams between them.
template <typename Shade>
void paintRound(QPainter& painter, const std::vector<Face>& faces, QPointF across, const Shade& shade)
{
    const double length = std::hypot(across.x(), across.y());
    if (faces.empty() || length == 0)
        return;
    const QPointF unit = across / length;
    const auto along = [&unit](QPointF p) { return p.x() * unit.x() + p.y() * unit.y(); };
    double low = along(faces[0].polygon[0]), high = low;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const Face& face : faces) {
        outline.addPolygon(face.polygon);
        for (const QPointF& p : face.polygon) {
            low = std::min(low, along(p));
            high = std::max(high, along(p));
        }
    }
    QLinearGradient gradient(unit * low, unit * high);
    for (const Face& face : faces) {
        const double middle = along(face.polygon.boundingRect().center());
        gradient.setColorAt(
            high > low ? std::clamp((middle - low) / (high - low), 0.0, 1.0) : 0, shade(face.light));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(outline);
}

} // namespace

void paintBar(QPainter& painter, const BarSolid& bar)
{
    const QRectF& f = bar.front;
    // The bar's frame: base centre, the vector along its length, half its width across.
    QPointF base, along, across;
    if (bar.horizontal) {
        base = QPointF(bar.negative ? f.right() : f.left(), f.center().y());
        along = QPointF(bar.negative ? -f.width() : f.width(), 0);
        across = QPointF(0, -f.height() / 2);
    } else {
        base = QPointF(f.center().x(), bar.negative ? f.top() : f.bottom());
        along = QPointF(0, bar.negative ? f.height() : -f.height());
        across = QPointF(f.width() / 2, 0);
    }
    const std::vector<SectionPoint> shape = section(bar.shape, bar.sides);
    const bool pointed = bar.shape == BarShape::Cone || bar.shape == BarShape::Pyramid;
    const auto at
        = [&](SectionPoint p, double h) { return base + across * p.s + bar.depth * p.t + along * h; };
    const SectionPoint apex { 0, 0.5 };

    double cs = 0, ct = 0;
    for (const SectionPoint& p : shape) {
        cs += p.s / shape.size();
        ct += p.t / shape.size();
    }
    std::vector<Face> faces;
    for (size_t k = 0; k < shape.size(); ++k) {
        const SectionPoint a = shape[k], b = shape[(k + 1) % shape.size()];
        // Outward normal in the section's plane; the light falls from the front left.
        double nx = b.t - a.t, nt = -(b.s - a.s);
        if (nx * ((a.s + b.s) / 2 - cs) + nt * ((a.t + b.t) / 2 - ct) < 0) {
            nx = -nx;
            nt = -nt;
        }
        // Faces turned away are hidden by the rest of the solid: the viewer sees the front, and
        // through the depth the side toward it (right, or top when the bars lie).
        if (bar.depth.isNull() ? nt >= 0 : nx - nt <= 0)
            continue;
        const double length = std::hypot(nx, nt);
        const double light = length > 0 ? std::clamp((-0.45 * nx - 0.9 * nt) / length, 0.0, 1.0) : 1;
        QPolygonF polygon;
        if (pointed)
            polygon << at(a, 0) << at(b, 0) << at(apex, 1);
        else
            polygon << at(a, 0) << at(b, 0) << at(b, 1) << at(a, 1);
        faces.push_back({ polygon, (a.t + b.t) / 2, light });
    }
    std::stable_sort(
        faces.begin(), faces.end(), [](const Face& l, const Face& r) { return l.back > r.back; });

    painter.save();
    // Bars too thin to show an edge are drawn without one, or the edge would be all they show.
    const double thickness = 2 * std::hypot(across.x(), across.y());
    const QPen edge = bar.edge.alpha() > 0 && thickness >= 3 ? QPen(bar.edge, 0) : QPen(Qt::NoPen);
    const auto shade
        = [&bar](double light) { return bar.color.darker(100 + int(std::lround((1 - light) * 45))); };
    if (bar.shape == BarShape::Cylinder || bar.shape == BarShape::Cone)
        paintRound(painter, faces, across, shade);
    else {
        painter.setPen(edge);
        for (const Face& face : faces) {
            painter.setBrush(shade(face.light));
            painter.drawPolygon(face.polygon);
        }
    }
    // The end cap that faces the viewer: the one further up and to the right.
    const double capH = along.x() - along.y() > 0 ? 1 : 0;
    if (!pointed || capH == 0) {
        QPolygonF cap;
        for (const SectionPoint& p : shape)
            cap << at(p, capH);
        painter.setPen(edge);
        painter.setBrush(bar.color.lighter(112));
        painter.drawPolygon(cap);
    }
    painter.restore();
}

} // namespace korva::chart
