/*
 * Starts the bar empty on a 0 to 100 range and clamps new values, so 120 shows as 100.
 */
#include "platform/ui/ProgressBar.h"

namespace korva::ui {

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , Control(this)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::setValue(int value) { QProgressBar::setValue(std::clamp(value, minimum(), maximum())); }

} // namespace korva::ui
