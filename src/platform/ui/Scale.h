// Coordinate scales: twips (15 a pixel at 96 dpi), points, pixels, user scales and the rest.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>

class QWidget;

namespace korva::ui {

constexpr int twipsPerPixel = 15;

enum class Unit : int16_t {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Characters = 4,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7,
};

// Whole pixels from twips, rounded to the nearest.
int pixelsFromTwips(double twips);
inline double twipsFromPixels(int pixels) { return double(pixels) * twipsPerPixel; }

// A container's coordinate system: a mode and, for the user mode, the corners it maps to the client area.
class Scale {
public:
    Unit mode() const { return m_mode; }
    void setMode(Unit mode, QSize clientPixels);
    // The user scale: (left, top) is the client's top-left corner, width and height span it.
    void setUser(double left, double top, double width, double height);

    double left() const { return m_left; }
    double top() const { return m_top; }
    // The client width and height in this scale.
    double width(QSize clientPixels) const;
    double height(QSize clientPixels) const;

    // Pixel offsets from the client's top-left corner.
    double toPixelX(double x, QSize clientPixels) const;
    double toPixelY(double y, QSize clientPixels) const;
    double fromPixelX(double px, QSize clientPixels) const;
    double fromPixelY(double py, QSize clientPixels) const;
    // Lengths (no origin) in pixels and back.
    double toPixelsW(double w, QSize clientPixels) const;
    double toPixelsH(double h, QSize clientPixels) const;
    double fromPixelsW(double pw, QSize clientPixels) const;
    double fromPixelsH(double ph, QSize clientPixels) const;

    QPoint toPixel(double x, double y, QSize clientPixels) const;

private:
    // Twips per unit of the fixed modes, horizontally and vertically.
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;

    Unit m_mode = Unit::Twips;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
};

// A container with its own scale (forms and picture boxes); its children are placed in it.
class Scaled {
public:
    explicit Scaled(QWidget* self) : m_scaleSelf(self) { }
    virtual ~Scaled() = default;

    Unit ScaleMode() const { return m_scale.mode(); }
    void setScaleMode(Unit mode);
    double ScaleLeft() const { return m_scale.left(); }
    double ScaleTop() const { return m_scale.top(); }
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Sets a user scale; (x1, y1) is the top-left corner, (x2, y2) the bottom-right one.
    void setScale(double x1, double y1, double x2, double y2);
    void setScaleWidth(double width);
    void setScaleHeight(double height);
    void setScaleLeft(double left);
    void setScaleTop(double top);

    const Scale& scale() const { return m_scale; }
    // The client area in pixels: where the scale's origin sits in the widget and its size.
    virtual QPoint clientOrigin() const { return {}; }
    virtual QSize clientSize() const;

private:
    QWidget* m_scaleSelf;
    Scale m_scale;
};

// The scale of a widget's client area: its own if it is Scaled, else twips.
const Scale& scaleOf(const QWidget* widget);
QSize clientSizeOf(const QWidget* widget);
QPoint clientOriginOf(const QWidget* widget);

} // namespace korva::ui
