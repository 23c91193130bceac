/*
 * Paints one of several outlines, chosen by number, with an optional border and fill. The setters
 * only store a value and request a repaint; paintEvent works out the geometry, pen and brush
 * afresh from the fields each time.
 */
#include "platform/ui/Shape.h"

#include "platform/ui/Color.h"

#include <QPainter>

namespace korva::ui {

Shape::Shape(QWidget* parent)
    : QWidget(parent)
    , Control(this)
{
    // Mouse events pass through to whatever lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setShape(int16_t shape)
{
    m_shape = shape;
    update();
}

void Shape::setBorderColor(int32_t color)
{
    m_borderColor = color;
    update();
}

void Shape::setBorderWidth(int16_t width)
{
    m_borderWidth = std::max<int16_t>(1, width);
    update();
}

void Shape::setBorderStyle(int16_t style)
{
    m_borderStyle = style;
    update();
}

void Shape::setFillColor(int32_t color)
{
    m_fillColor = color;
    update();
}

void Shape::setFillStyle(int16_t style)
{
    m_fillStyle = style;
    update();
}

void Shape::setBackStyle(int16_t style)
{
    m_backStyle = style;
    update();
}

void Shape::applyColors() { update(); }

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_shape >= 2);
    QRectF box = rect();
    // Square and circle kinds use the largest square centred in the control.
    if (m_shape == 1 || m_shape == 3 || m_shape == 5) {
        // A 100 by 60 control gives a side of 60, starting 20 pixels from the left.
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    // A pen is centred on the outline, so half its width would fall outside the box and be
    // clipped; a width of 4 moves each edge in by 2.
    const double inset = m_borderStyle == 0 ? 0 : m_borderWidth / 2.0;
    box.adjust(inset, inset, -inset, -inset);
    QPen pen(toQColor(m_borderColor), m_borderWidth);
    const Qt::PenStyle styles[] = { Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
        Qt::DashDotDotLine, Qt::SolidLine };
    pen.setStyle(styles[std::clamp<int>(m_borderStyle, 0, 6)]);
    p.setPen(pen);
    QBrush brush(Qt::NoBrush);
    // The fill colour wins over the background, which shows only with fill style 1 and back style
    // 1; otherwise the inside stays unpainted.
    if (m_fillStyle != 1)
        brush = QBrush(toQColor(m_fillColor));
    else if (m_backStyle == 1)
        brush = QBrush(toQColor(BackColor()));
    p.setBrush(brush);
    const double radius = std::min(box.width(), box.height()) / 6;
    switch (m_shape) {
    case 2:
    case 3: p.drawEllipse(box); break;
    case 4:
    case 5: p.drawRoundedRect(box, radius, radius); break;
    default: p.drawRect(box); break;
    }
}

} // namespace korva::ui
