/*
 * Converts between a container's units and client-area pixels. The fixed modes go through twips,
 * while the user mode stretches its stored extent over the client size passed in, so its results
 * change when the container is resized. Scale keeps no pixel size itself; Scaled passes the
 * current one from the virtual clientSize(). The free functions at the end do the lookup from a
 * plain QWidget pointer and fall back to twips and the whole widget.
 */
#include "platform/ui/Scale.h"

#include <QWidget>

#include <cmath>

namespace korva::ui {

int pixelsFromTwips(double twips) { return int(std::lround(twips / twipsPerPixel)); }

void Scale::setMode(Unit mode, QSize clientPixels)
{
    if (mode == Unit::User) {
        // Switching to the user mode keeps the current extent, as a starting point.
        const double w = width(clientPixels);
        const double h = height(clientPixels);
        // The mode changes only after both extents are read, because in user mode width() and
        // height() return the stored fields instead of measuring the client area.
        m_mode = mode;
        m_width = w;
        m_height = h;
        return;
    }
    m_mode = mode;
    m_left = 0;
    m_top = 0;
}

void Scale::setUser(double left, double top, double width, double height)
{
    m_mode = Unit::User;
    m_left = left;
    m_top = top;
    // A zero extent becomes 1 because toPixelsW and toPixelsH divide by it. A negative one is kept
    // and flips the axis: top 100 with height -100 puts y = 0 at the bottom edge.
    m_width = width == 0 ? 1 : width;
    m_height = height == 0 ? 1 : height;
}

double Scale::twipsPerUnitX() const
{
    switch (m_mode) {
    case Unit::Twips: return 1;
    case Unit::Points: return 20;
    case Unit::Pixels: return twipsPerPixel;
    case Unit::Characters: return 120;
    case Unit::Inches: return 1440;
    case Unit::Millimeters: return 1440 / 25.4;
    case Unit::Centimeters: return 1440 / 2.54;
    case Unit::User: break;
    }
    return 1;
}

double Scale::twipsPerUnitY() const { return m_mode == Unit::Characters ? 240 : twipsPerUnitX(); }

double Scale::width(QSize clientPixels) const
{
    return m_mode == Unit::User ? m_width : fromPixelsW(clientPixels.width(), clientPixels);
}

double Scale::height(QSize clientPixels) const
{
    return m_mode == Unit::User ? m_height : fromPixelsH(clientPixels.height(), clientPixels);
}

double Scale::toPixelsW(double w, QSize clientPixels) const
{
    // With a user width of 100 over 400 pixels, 25 units give 100 pixels; in twips, 300 units give
    // 20 pixels whatever the client size.
    if (m_mode == Unit::User)
        return w * clientPixels.width() / m_width;
    return w * twipsPerUnitX() / twipsPerPixel;
}

double Scale::toPixelsH(double h, QSize clientPixels) const
{
    if (m_mode == Unit::User)
        return h * clientPixels.height() / m_height;
    return h * twipsPerUnitY() / twipsPerPixel;
}

double Scale::fromPixelsW(double pw, QSize clientPixels) const
{
    // An empty client area has no pixels to divide by, so lengths come back as 0.
    if (m_mode == Unit::User)
        return clientPixels.width() == 0 ? 0 : pw * m_width / clientPixels.width();
    return pw * twipsPerPixel / twipsPerUnitX();
}

double Scale::fromPixelsH(double ph, QSize clientPixels) const
{
    if (m_mode == Unit::User)
        return clientPixels.height() == 0 ? 0 : ph * m_height / clientPixels.height();
    return ph * twipsPerPixel / twipsPerUnitY();
}

double Scale::toPixelX(double x, QSize clientPixels) const { return toPixelsW(x - m_left, clientPixels); }
double Scale::toPixelY(double y, QSize clientPixels) const { return toPixelsH(y - m_top, clientPixels); }
double Scale::fromPixelX(double px, QSize clientPixels) const { return m_left + fromPixelsW(px, clientPixels); }
double Scale::fromPixelY(double py, QSize clientPixels) const { return m_top + fromPixelsH(py, clientPixels); }

QPoint Scale::toPixel(double x, double y, QSize clientPixels) const
{
    // Halves round towards positive infinity on both sides of the origin (1.5 gives 2, -1.5 gives
    // -1), unlike pixelsFromTwips, which rounds them away from zero.
    return { int(std::floor(toPixelX(x, clientPixels) + 0.5)), int(std::floor(toPixelY(y, clientPixels) + 0.5)) };
}

void Scaled::setScaleMode(Unit mode) { m_scale.setMode(mode, clientSize()); }
double Scaled::ScaleWidth() const { return m_scale.width(clientSize()); }
double Scaled::ScaleHeight() const { return m_scale.height(clientSize()); }

void Scaled::setScale(double x1, double y1, double x2, double y2) { m_scale.setUser(x1, y1, x2 - x1, y2 - y1); }

void Scaled::setScaleWidth(double width)
{
    // The other values are read in the current scale before setUser switches to the user mode, so
    // a height of 1500 twips stays 1500 units.
    m_scale.setUser(ScaleLeft(), ScaleTop(), width, ScaleHeight());
}

void Scaled::setScaleHeight(double height)
{
    m_scale.setUser(ScaleLeft(), ScaleTop(), ScaleWidth(), height);
}

void Scaled::setScaleLeft(double left) { m_scale.setUser(left, ScaleTop(), ScaleWidth(), ScaleHeight()); }
void Scaled::setScaleTop(double top) { m_scale.setUser(ScaleLeft(), top, ScaleWidth(), ScaleHeight()); }

QSize Scaled::clientSize() const { return m_scaleSelf->size(); }

namespace {
// Scaled is not a QWidget base, so only a dynamic cast can find it from the widget.
const Scaled* scaledOf(const QWidget* widget) { return dynamic_cast<const Scaled*>(widget); }
} // namespace

const Scale& scaleOf(const QWidget* widget)
{
    // Shared fallback with a static lifetime, so the returned reference stays valid; a Scaled
    // widget's reference lasts only as long as the widget.
    static const Scale twips;
    const Scaled* s = widget ? scaledOf(widget) : nullptr;
    return s ? s->scale() : twips;
}

QSize clientSizeOf(const QWidget* widget)
{
    if (!widget)
        return {};
    const Scaled* s = scaledOf(widget);
    return s ? s->clientSize() : widget->size();
}

QPoint clientOriginOf(const QWidget* widget)
{
    const Scaled* s = widget ? scaledOf(widget) : nullptr;
    return s ? s->clientOrigin() : QPoint();
}

} // namespace korva::ui
