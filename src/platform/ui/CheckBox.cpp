#include "platform/ui/CheckBox.h"

namespace korva::ui {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
    , Control(this)
{
    connect(this, &QCheckBox::stateChanged, this, &CheckBox::Click);
}

int16_t CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

void CheckBox::setValue(int16_t value)
{
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::setAlignment(int16_t alignment)
{
    setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::nextCheckState()
{
    // The user toggles between checked and unchecked; grayed is set by code only.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace korva::ui
