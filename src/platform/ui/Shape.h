// A shape control: rectangle, square, oval, circle or rounded forms, with border and fill.
#pragma once

#include "platform/ui/Control.h"

#include <QWidget>

namespace korva::ui {

class Shape : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);

    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int16_t ShapeKind() const { return m_shape; }
    void setShape(int16_t shape);
    int32_t BorderColor() const { return m_borderColor; }
    void setBorderColor(int32_t color);
    // Pixels.
    int16_t BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int16_t width);
    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t style);
    int32_t FillColor() const { return m_fillColor; }
    void setFillColor(int32_t color);
    // 0 solid, 1 transparent (hatches fill solid).
    int16_t FillStyle() const { return m_fillStyle; }
    void setFillStyle(int16_t style);
    // 0 transparent, 1 opaque (BackColor under the fill).
    int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(int16_t style);

protected:
    void applyColors() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int16_t m_shape = 0;
    int32_t m_borderColor = 0;
    int16_t m_borderWidth = 1;
    int16_t m_borderStyle = 1;
    int32_t m_fillColor = 0;
    int16_t m_fillStyle = 1;
    int16_t m_backStyle = 0;
};

} // namespace korva::ui
