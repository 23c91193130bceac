/*
 * Maps the numbers 0, 1 and 2 to Qt's check states and draws the flat box itself. User clicks pass
 * through nextCheckState and code through setValue; both end in setCheckState, whose stateChanged
 * signal raises Click.
 */
#include "platform/ui/CheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace korva::ui {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
    , Control(this)
{
    connect(this, &QCheckBox::stateChanged, this, &CheckBox::Click);
}

int16_t CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

void CheckBox::setValue(int16_t value)
{
    // Numbers other than 1 and 2 uncheck the box. Setting 2 also makes Qt's box tristate, which is
    // why nextCheckState is overridden: Qt's own would then cycle users through grayed.
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::setAlignment(int16_t alignment)
{
    setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::setAppearance(int16_t appearance)
{
    m_flat = appearance == 0;
    update();
}

void CheckBox::paintEvent(QPaintEvent* event)
{
    if (!m_flat) {
        QCheckBox::paintEvent(event);
        return;
    }
    // The caption as the style draws it, beside a box of one line with a drawn mark.
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    style()->drawControl(QStyle::CE_CheckBoxLabel, &label, &p, this);
    // drawRect with a thin pen reaches one pixel past the rectangle's right and bottom, so the box
    // is made one smaller.
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).adjusted(0, 0, -1, -1);
    const QPalette& colours = palette();
    p.fillRect(box, isEnabled() ? colours.color(QPalette::Base) : colours.color(QPalette::Window));
    p.setPen(colours.color(QPalette::WindowText));
    p.drawRect(box);
    if (checkState() == Qt::Unchecked)
        return;
    QPen mark(checkState() == Qt::PartiallyChecked ? colours.color(QPalette::Mid) : colours.color(QPalette::Text));
    // The mark grows with the box: a width of 14 gives a pen of 2, and below 10.5 it stays at 1.5.
    mark.setWidthF(std::max(1.5, box.width() / 7.0));
    p.setPen(mark);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF in = QRectF(box).adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2, -box.height() * 0.2);
    p.drawPolyline(QPolygonF({QPointF(in.left(), in.center().y()), QPointF(in.left() + in.width() * 0.4, in.bottom()),
        in.topRight()}));
}

void CheckBox::nextCheckState()
{
    // The user toggles between checked and unchecked; grayed is set by code only.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace korva::ui
