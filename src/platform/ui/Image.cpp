/*
 * Shows a picture in a widget, either at its own size or scaled to the widget's rectangle, with an
 * optional frame. Setters store their state and schedule a repaint, which reads it back. A click
 * is a left press followed by a release inside the widget.
 */
#include "platform/ui/Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace korva::ui {

Image::Image(QWidget* parent)
    : QWidget(parent)
    , Control(this)
{
}

void Image::setPicture(const QImage& picture)
{
    m_picture = picture;
    // A null picture keeps the current size, as its own size is empty.
    if (!m_stretch && !picture.isNull())
        resize(picture.size());
    update();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    if (!on && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

void Image::setBorderStyle(int16_t style)
{
    m_border = style != 0;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_stretch);
        if (m_stretch)
            p.drawImage(rect(), m_picture);
        else
            p.drawImage(0, 0, m_picture);
    }
    if (m_border) {
        p.setPen(palette().color(QPalette::WindowText));
        // A rectangle's outline reaches one pixel past its width and height, so a 100 by 50
        // control passes 99 by 49 to keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Image::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_pressed && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

} // namespace korva::ui
