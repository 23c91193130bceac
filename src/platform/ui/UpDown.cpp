/*
 * Steps an integer between two bounds with a pair of arrow buttons. A click runs step, which works
 * out the next value, wrapped if asked, and hands it to setValue; there it is clamped, stored,
 * written to the buddy and announced by Change, in that order. The setters of the bounds go
 * through setValue too, so a new bound can change the value.
 */
#include "platform/ui/UpDown.h"

#include "platform/ui/TextBox.h"

#include <QToolButton>

namespace korva::ui {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , Control(this)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    m_up->setObjectName(QStringLiteral("Up"));
    m_down->setObjectName(QStringLiteral("Down"));
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    resize(17, 25);
}

void UpDown::setMin(int min)
{
    m_min = min;
    setValue(m_value);
}

void UpDown::setMax(int max)
{
    m_max = max;
    setValue(m_value);
}

void UpDown::setValue(int value)
{
    // Min may be above Max, and std::clamp needs its bounds in order.
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    value = std::clamp(value, low, high);
    if (value == m_value)
        return;
    m_value = value;
    if (m_buddy)
        m_buddy->setText(QString::number(value));
    Q_EMIT Change();
}

void UpDown::setBuddy(TextBox* buddy)
{
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

void UpDown::step(int delta)
{
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    // Wrapping drops the overshoot: in 0..10, 9 plus 3 gives 0, not 1.
    int next = m_value + delta;
    if (m_wrap && next > high)
        next = low;
    else if (m_wrap && next < low)
        next = high;
    setValue(next);
}

void UpDown::stepUp()
{
    // Min above Max turns the arrows round.
    step(m_min <= m_max ? m_increment : -m_increment);
    // Fires even when the value stayed at its bound and Change did not.
    Q_EMIT UpClick();
}

void UpDown::stepDown()
{
    step(m_min <= m_max ? -m_increment : m_increment);
    Q_EMIT DownClick();
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace korva::ui
