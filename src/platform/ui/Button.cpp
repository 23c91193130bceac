/*
 * A button that passes Qt's clicked on as Click, while the form holds which button is the default
 * and which the cancel one. The getters compare the form's button with this one, so no flag here
 * can go stale when another button takes over.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Form.h"

namespace korva::ui {

namespace {

Form* formOf(QWidget* widget) { return dynamic_cast<Form*>(widget->window()); }

} // namespace

Button::Button(QWidget* parent)
    : QPushButton(parent)
    , Control(this)
{
    // Enter clicks the button that has the focus.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, &Button::Click);
}

bool Button::Default() const
{
    const Form* form = dynamic_cast<const Form*>(window());
    return form && form->DefaultButton() == this;
}

void Button::setDefault(bool on)
{
    Form* form = formOf(this);
    if (!form)
        return;
    // Turning it off clears the form's entry only if this button holds it, so another default
    // button stays.
    if (on)
        form->setDefaultButton(this);
    else if (form->DefaultButton() == this)
        form->setDefaultButton(nullptr);
    QPushButton::setDefault(on);
}

bool Button::Cancel() const
{
    const Form* form = dynamic_cast<const Form*>(window());
    return form && form->CancelButton() == this;
}

void Button::setCancel(bool on)
{
    Form* form = formOf(this);
    if (!form)
        return;
    if (on)
        form->setCancelButton(this);
    else if (form->CancelButton() == this)
        form->setCancelButton(nullptr);
}

void Button::setValue(bool on)
{
    // Qt's click() does nothing on a disabled button, so no Click follows then.
    if (on)
        click();
}

} // namespace korva::ui
