/*
 * Holds short helpers that windows share; the two with some logic set a picture box's border and
 * count the record types that are not hidden.
 */
#include "dialogs/SmallServices.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "platform/ui/PictureBox.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"

#include <algorithm>
#include <cmath>

namespace korva {

void suSetBorderStyle(ui::Control& control, int16_t style)
{
    // Picture boxes are the controls with both a border style and an appearance.
    auto* box = dynamic_cast<ui::PictureBox*>(control.widget());
    if (!box || style < 0 || style > 2)
        return;
    const int16_t border = style == 0 ? 0 : 1;
    const int16_t appearance = style == 2 ? 1 : 0;
    // For style 0 the border alone decides, as the appearance does not matter without one. Style 2
    // needs border 1 and appearance 1. A box that already fits is not set again.
    const bool already = style == 0 ? box->BorderStyle() == 0
                                    : box->BorderStyle() == border && box->Appearance() == appearance;
    if (already)
        return;
    box->setBorderStyle(border);
    box->setAppearance(appearance);
}

// The result is 0 to 255, also for negative values: -1 gives 255, and 256 gives 0.
int16_t suLowByte(int32_t value) { return int16_t(value & 0xFF); }

QString suNumberOrEmpty(int16_t value) { return value == 0 ? QString() : QString::number(value); }

int32_t suTimerIndex(int32_t timerId) { return frTimerIndex(timerId); }

int32_t suCountShownForms()
{
    // Stays inside the table when gFormCount is larger; an empty table gives -1 and the loop does
    // not run.
    const int32_t last = std::min<int32_t>(gFormCount, int32_t(gForms.size()) - 1);
    int32_t shown = 0;
    for (int32_t i = 1; i <= last; ++i)
        shown += gForms[size_t(i)].Hidden == 0 ? 1 : 0;
    return shown;
}

} // namespace korva
