/*
 * Small helpers that set a picture box's border, read the number in a key and take a low byte.
 */
#include "shell/SmallServices.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "platform/ui/PictureBox.h"

#include <cmath>

namespace korva {

void suSetBorderStyle(ui::Control& control, int16_t style)
{
    // Picture boxes are the controls with both a border style and an appearance.
    auto* box = dynamic_cast<ui::PictureBox*>(control.widget());
    if (!box || style < 0 || style > 2)
        return;
    // Style 0 gives border 0, style 1 gives border 1 with appearance 0, and style 2 gives border 1
    // with appearance 1.
    const int16_t border = style == 0 ? 0 : 1;
    const int16_t appearance = style == 2 ? 1 : 0;
    const bool already = style == 0 ? box->BorderStyle() == 0
                                    : box->BorderStyle() == border && box->Appearance() == appearance;
    if (already)
        return;
    box->setBorderStyle(border);
    box->setAppearance(appearance);
}

int32_t suKeyNumber(const QString& key)
{
    const QString tail = mathSafeMid(key, 5, int32_t(key.size()) - 4);
    const double value = roundHalfEven(mathSafeVal(tail, false));
    // Checked while still a double, because converting an out-of-range value to int32_t is
    // undefined.
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return int32_t(value);
}

// The result is 0 to 255 even for negative input: -1 gives 255.
int16_t suLowByte(int32_t value) { return int16_t(value & 0xFF); }

} // namespace korva
