// A slider: Change when Value changes (user or code), Scroll while dragged.
#pragma once

#include "platform/ui/Control.h"

#include <QSlider>

namespace korva::ui {

class Slider : public QSlider, public Control {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    // Qt keeps the range and the value consistent: a minimum above the maximum raises the maximum
    // too, and a value left outside is pulled in, which can raise Change.
    void setMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void setMax(int max) { setMaximum(max); }
    int Value() const { return value(); }
    // Qualified because this method hides the base one. The value is clamped to the range.
    void setValue(int value) { QSlider::setValue(value); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int step) { setSingleStep(step); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int step) { setPageStep(step); }
    void setTickFrequency(int frequency) { setTickInterval(frequency); }

Q_SIGNALS:
    void Change();
    void Scroll();
};

} // namespace korva::ui
