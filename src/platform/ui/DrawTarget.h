// A surface that reports, previews and picture boxes draw on in their own scale: a picture box on
// a window, or a page of a printer, a PDF file or an image (PageCanvas). Every drawing routine of
// the report engine goes through this one interface, so the screen shows what prints.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

namespace korva::ui {

// Line: a line; Box: the outline of the rectangle (filled with FillColor unless FillStyle is
// transparent); FilledBox: the rectangle filled with the line's colour.
enum class LineKind { Line, Box, FilledBox };

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // Colours are colour numbers (red + 256 green + 65,536 blue); -1 draws in ForeColor.
    virtual int32_t ForeColor() const = 0;
    virtual void setForeColor(int32_t color) = 0;
    virtual int32_t BackColor() const = 0;
    // The font that Print, TextWidth and TextHeight use; its point size is kept on every target.
    virtual QFont drawFont() const = 0;
    virtual void setDrawFont(const QFont& font) = 0;
    virtual int32_t FillColor() const = 0;
    virtual void setFillColor(int32_t color) = 0;
    // 0 solid, 1 transparent.
    virtual int16_t FillStyle() const = 0;
    virtual void setFillStyle(int16_t style) = 0;
    // Pen width in device pixels.
    virtual int16_t DrawWidth() const = 0;
    virtual void setDrawWidth(int16_t width) = 0;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent, 6 inside solid.
    virtual int16_t DrawStyle() const = 0;
    virtual void setDrawStyle(int16_t style) = 0;
    virtual bool FontTransparent() const = 0;
    virtual void setFontTransparent(bool on) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // The drawable size in the target's scale.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // Twips per device pixel of the target (15 on a 96 dpi screen, 1.2 on a 1,200 dpi printer).
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    virtual void Line(double x1, double y1, double x2, double y2, int32_t color = -1, LineKind kind = LineKind::Line) = 0;
    // A circle, an ellipse (aspect = height / width) or, with angles in radians, an arc; negative
    // angles join that end to the centre.
    virtual void Circle(double x, double y, double radius, int32_t color = -1, std::optional<double> start = {},
        std::optional<double> end = {}, double aspect = 1.0) = 0;
    virtual void PSet(double x, double y, int32_t color = -1) = 0;
    // Prints text at (CurrentX, CurrentY); "\r\n" starts a new line. Without newLine CurrentX moves
    // to the text's end, else to the left edge of the next line.
    virtual void Print(const QString& text, bool newLine = true) = 0;
    // Draws a picture at (x, y), scaled to width and height when given, from the part of the
    // picture at (sx, sy) of size (sw, sh) when given (all in the target's scale).
    virtual void PaintPicture(const QImage& picture, double x, double y, std::optional<double> width = {},
        std::optional<double> height = {}, std::optional<double> sx = {}, std::optional<double> sy = {},
        std::optional<double> sw = {}, std::optional<double> sh = {}) = 0;
    // Draws with a painter in device pixels, the origin at the target's top-left corner.
    virtual void drawWith(const std::function<void(QPainter&)>& draw) = 0;

    virtual double TextWidth(const QString& text) const = 0;
    virtual double TextHeight(const QString& text = QStringLiteral("X")) const = 0;
    // True when the one-line text is certainly no wider than width, told without laying it out;
    // false when it may be wider or the target cannot tell cheaply.
    virtual bool plainlyFits(const QString&, double) const { return false; }

    // True for a page of a printer or a file, false for a picture box on the screen.
    virtual bool isPage() const { return false; }
};

} // namespace korva::ui
