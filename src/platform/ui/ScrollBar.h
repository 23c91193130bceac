// A scroll bar, horizontal or vertical: Change when Value changes (user or code), Scroll while dragged.
#pragma once

#include "platform/ui/Control.h"

#include <QScrollBar>

namespace korva::ui {

class ScrollBar : public QScrollBar, public Control {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Min() const { return m_inverted ? maximum() : minimum(); }
    int Max() const { return m_inverted ? minimum() : maximum(); }
    // Max may be below Min: the bar then runs from Max at the far end to Min at the near end.
    void setMin(int min);
    void setMax(int max);
    int Value() const { return value(); }
    void setValue(int value) { QScrollBar::setValue(value); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int step) { setSingleStep(step); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int step) { setPageStep(step); }

Q_SIGNALS:
    void Change();
    void Scroll();

private:
    void applyRange(int min, int max);

    bool m_inverted = false;
};

} // namespace korva::ui
