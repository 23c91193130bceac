// A check box with Value 0 (unchecked), 1 (checked) or 2 (grayed); Click fires on every change of
// Value, by the user or by code.
#pragma once

#include "platform/ui/Control.h"

#include <QCheckBox>

namespace korva::ui {

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    int16_t Value() const;
    void setValue(int16_t value);
    // 0 box left of the caption, 1 box right of it.
    void setAlignment(int16_t alignment);
    // 0 a flat box drawn with a single line, 1 the three-dimensional box of the style.
    int16_t Appearance() const { return m_flat ? 0 : 1; }
    void setAppearance(int16_t appearance);

Q_SIGNALS:
    void Click();

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_flat = false;
};

} // namespace korva::ui
