/*
 * A group box that emits Click when the left button is pressed and released within its bounds.
 */
#include "platform/ui/Frame.h"

#include <QMouseEvent>

namespace korva::ui {

Frame::Frame(QWidget* parent)
    : QGroupBox(parent)
    , Control(this)
{
}

void Frame::setBorderStyle(int16_t style) { setFlat(style == 0); }

void Frame::mousePressEvent(QMouseEvent* event)
{
    QGroupBox::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
    // Accepted after the base class, which ignores presses on a box without a check mark;
    // otherwise the parent would get the click too.
    event->accept();
}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    QGroupBox::mouseReleaseEvent(event);
    event->accept();
    if (m_pressed && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

} // namespace korva::ui
