/*
 * Maps Qt's slider signals onto Change and Scroll: Change is held back while the handle is dragged
 * and comes once on release, with Scroll reporting the moves.
 */
#include "platform/ui/Slider.h"

namespace korva::ui {

Slider::Slider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , Control(this)
{
    setRange(0, 10);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!isSliderDown())
            Q_EMIT Change();
    });
    connect(this, &QSlider::sliderMoved, this, &Slider::Scroll);
    connect(this, &QSlider::sliderReleased, this, &Slider::Change);
}

} // namespace korva::ui
