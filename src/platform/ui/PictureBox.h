// A picture box: drawing in its own scale onto a persistent picture (AutoRedraw) or onto the screen
// (lost at the next show or resize), pixel reads, text at CurrentX/CurrentY, and child controls.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/DrawTarget.h"
#include "platform/ui/Scale.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPen;

namespace korva::ui {

class PictureBox : public QWidget, public Control, public Scaled, public DrawTarget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // On: drawing goes to the persistent picture. Off: drawing goes to the screen only.
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);

    // Clears the drawing to BackColor and Picture; CurrentX and CurrentY go to the top-left corner.
    void Cls();
    // Colours of -1 draw in ForeColor.
    void Line(double x1, double y1, double x2, double y2, int32_t color = -1, LineKind kind = LineKind::Line) override;
    // A line from (CurrentX, CurrentY).
    void LineTo(double x2, double y2, int32_t color = -1, LineKind kind = LineKind::Line);
    // A circle, an ellipse (aspect = height / width) or, with angles in radians, an arc; negative
    // angles join that end to the centre.
    void Circle(double x, double y, double radius, int32_t color = -1, std::optional<double> start = {},
        std::optional<double> end = {}, double aspect = 1.0) override;
    void PSet(double x, double y, int32_t color = -1) override;
    // The colour shown at a point, -1 outside the picture box.
    int32_t Point(double x, double y);
    // Prints text at (CurrentX, CurrentY); "\r\n" starts a new line. Without newLine CurrentX moves
    // to the text's end, else to the left edge of the next line.
    void Print(const QString& text, bool newLine = true) override;
    // Draws a picture at (x, y), scaled to width and height when given, from the part of the picture
    // at (sx, sy) of size (sw, sh) when given (all in this box's scale).
    void PaintPicture(const QImage& picture, double x, double y, std::optional<double> width = {},
        std::optional<double> height = {}, std::optional<double> sx = {}, std::optional<double> sy = {},
        std::optional<double> sw = {}, std::optional<double> sh = {}) override;
    // Draws with a painter in pixels of the client area (where the other drawing goes).
    void drawWith(const std::function<void(QPainter&)>& draw) override;

    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text = QStringLiteral("X")) const override;

    // The drawing surface's view of the control's colours, font and scale.
    int32_t ForeColor() const override { return Control::ForeColor(); }
    void setForeColor(int32_t color) override { Control::setForeColor(color); }
    int32_t BackColor() const override { return Control::BackColor(); }
    QFont drawFont() const override { return font(); }
    void setDrawFont(const QFont& font) override { setFont(font); }
    double ScaleWidth() const override { return Scaled::ScaleWidth(); }
    double ScaleHeight() const override { return Scaled::ScaleHeight(); }
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

    double CurrentX() const override { return m_currentX; }
    double CurrentY() const override { return m_currentY; }
    void setCurrentX(double x) override { m_currentX = x; }
    void setCurrentY(double y) override { m_currentY = y; }

    int32_t FillColor() const override { return m_fillColor; }
    void setFillColor(int32_t color) override { m_fillColor = color; }
    // 0 solid, 1 transparent (the only two kinds drawn; hatches draw solid).
    int16_t FillStyle() const override { return m_fillStyle; }
    void setFillStyle(int16_t style) override { m_fillStyle = style; }
    int16_t DrawWidth() const override { return m_drawWidth; }
    void setDrawWidth(int16_t width) override;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent, 6 inside solid.
    int16_t DrawStyle() const override { return m_drawStyle; }
    void setDrawStyle(int16_t style) override { m_drawStyle = style; }
    // 13 copy pen, 6 invert, 7 xor pen (others draw as copy pen).
    int16_t DrawMode() const { return m_drawMode; }
    void setDrawMode(int16_t mode) { m_drawMode = mode; }
    bool FontTransparent() const override { return m_fontTransparent; }
    void setFontTransparent(bool on) override { m_fontTransparent = on; }

    // The background picture: setting it clears the drawing to it. AutoSize fits the box to it.
    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // The persistent picture at the client area's size.
    QImage Image();

    // 0 none, 1 fixed single; Appearance 0 flat, 1 3D.
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t style);
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t appearance);

    void Refresh() { repaint(); }

    QPoint clientOrigin() const override;
    QSize clientSize() const override;

Q_SIGNALS:
    void Click();
    // The screen was cleared (a show or resize) and drawing made without AutoRedraw is gone.
    void Paint();
    void Resize();

protected:
    void applyColors() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int borderWidth() const;
    QImage& target();
    QPainter& painter();
    void endPainting();
    void fillBackground(QImage& image);
    void ensureImageSize();
    void dropScreen();
    QPen pen(int32_t color) const;
    QPointF toPixel(double x, double y) const;

    QImage m_image; // the persistent picture, at least as large as the client area
    QImage m_screen; // without AutoRedraw: what the screen shows, or null when it shows m_image
    QImage m_picture;
    std::unique_ptr<QPainter> m_painter;
    QImage* m_painterTarget = nullptr;
    int32_t m_appliedBack = 0;
    bool m_autoRedraw = false;
    bool m_autoSize = false;
    bool m_fontTransparent = true;
    bool m_pressed = false;
    double m_currentX = 0;
    double m_currentY = 0;
    int32_t m_fillColor = 0;
    int16_t m_fillStyle = 1;
    int16_t m_drawWidth = 1;
    int16_t m_drawStyle = 0;
    int16_t m_drawMode = 13;
    int16_t m_borderStyle = 1;
    int16_t m_appearance = 1;
};

} // namespace korva::ui
