// A command button; the window's Default button answers Enter, its Cancel button Escape.
#pragma once

#include "platform/ui/Control.h"

#include <QPushButton>

namespace korva::ui {

class Button : public QPushButton, public Control {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    // The caption as set, "&" marking the mnemonic.
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool Default() const;
    void setDefault(bool on);
    bool Cancel() const;
    void setCancel(bool on);

    // Setting Value to true clicks the button, as the user would.
    void setValue(bool on);

Q_SIGNALS:
    void Click();
};

} // namespace korva::ui
