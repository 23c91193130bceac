/*
 * Adapts Qt's slider signals and range to Change, Scroll and a Max that may lie below Min.
 */
#include "platform/ui/ScrollBar.h"

namespace korva::ui {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
    , Control(this)
{
    setRange(0, 32767);
    // Value changes during a drag are held back here; sliderReleased sends one Change at its end.
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (!isSliderDown())
            Q_EMIT Change();
    });
    connect(this, &QScrollBar::sliderMoved, this, &ScrollBar::Scroll);
    connect(this, &QScrollBar::sliderReleased, this, &ScrollBar::Change);
}

void ScrollBar::setMin(int min) { applyRange(min, Max()); }
void ScrollBar::setMax(int max) { applyRange(Min(), max); }

void ScrollBar::applyRange(int min, int max)
{
    // Min 100 and Max 0 become Qt's range 0 to 100, inverted.
    m_inverted = max < min;
    setInvertedAppearance(m_inverted);
    setInvertedControls(m_inverted);
    setRange(std::min(min, max), std::max(min, max));
}

} // namespace korva::ui
