// A progress bar from Min to Max.
#pragma once

#include "platform/ui/Control.h"

#include <QProgressBar>

namespace korva::ui {

class ProgressBar : public QProgressBar, public Control {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    void setMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void setMax(int max) { setMaximum(max); }
    int Value() const { return value(); }
    // Values outside Min..Max are held at the nearer end.
    void setValue(int value);
};

} // namespace korva::ui
