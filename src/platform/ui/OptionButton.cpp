#include "platform/ui/OptionButton.h"

namespace korva::ui {

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent)
    , Control(this)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT Click();
    });
}

void OptionButton::setValue(bool on)
{
    if (on) {
        setChecked(true);
        return;
    }
    // Turning the checked one off leaves the group with none, which auto-exclusive buttons refuse.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

} // namespace korva::ui
