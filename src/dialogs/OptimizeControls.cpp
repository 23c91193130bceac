/*
 * Draws a percentage into a picture box, writes text to a label and reads a number back from a
 * control's Tag, skipping whichever of the three pointers is null.
 */
#include "dialogs/OptimizeControls.h"

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

namespace korva {

OptimizeControls::OptimizeControls(ui::PictureBox* statInfo, ui::Label* statLab2, ui::Control* statButt2)
    : StatInfo(statInfo)
    , StatLab2(statLab2)
    , StatButt2(statButt2)
{
}

void OptimizeControls::showProgress(int32_t percent, const QString& text) const
{
    if (StatInfo) {
        ui::PictureBox& box = *StatInfo;
        // At 25 percent a box with a ScaleWidth of 400 is filled 100 units from its left edge.
        const double width = box.ScaleWidth() * percent / 100.0;
        box.Line(box.ScaleLeft(), box.ScaleTop(), box.ScaleLeft() + width, box.ScaleTop() + box.ScaleHeight(),
            ui::rgb(100, 100, 255), ui::LineKind::FilledBox);
    }
    if (StatLab2)
        StatLab2->setCaption(text);
}

std::optional<int32_t> OptimizeControls::stopControl() const
{
    if (!StatButt2)
        return std::nullopt;
    // An empty or non-numeric Tag gives 0, so nullopt means only that there is no control.
    return StatButt2->Tag().trimmed().toInt();
}

} // namespace korva
