// An option button: one of the buttons sharing a container is on. Click fires when it turns on, by
// the user or by code.
#pragma once

#include "platform/ui/Control.h"

#include <QRadioButton>

namespace korva::ui {

class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool Value() const { return isChecked(); }
    void setValue(bool on);

Q_SIGNALS:
    void Click();
};

} // namespace korva::ui
