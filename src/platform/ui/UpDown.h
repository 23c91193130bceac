// An up-down control: two arrows stepping Value between Min and Max, optionally kept in a buddy text box.
#pragma once

#include "platform/ui/Control.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace korva::ui {

class TextBox;

class UpDown : public QWidget, public Control {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    void setMin(int min);
    int Max() const { return m_max; }
    void setMax(int max);
    int Value() const { return m_value; }
    // Held within Min..Max (or wrapped, with Wrap); Change fires when it changes.
    void setValue(int value);
    int Increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = std::max(1, increment); }
    bool Wrap() const { return m_wrap; }
    void setWrap(bool on) { m_wrap = on; }
    // The text box that shows Value (SyncBuddy).
    void setBuddy(TextBox* buddy);

    // One step up or down, as a click on the arrow.
    void stepUp();
    void stepDown();

Q_SIGNALS:
    void Change();
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<TextBox> m_buddy;
    int m_min = 0;
    int m_max = 10;
    int m_value = 0;
    int m_increment = 1;
    bool m_wrap = false;
};

} // namespace korva::ui
