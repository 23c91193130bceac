#include "options/OptionsForm.h"

namespace korva {

void OptionsForm::setupCalendarPages()
{
    // Stand-in: the calendar pages of a calendar folder are not built yet; such a folder shows
    // its general and scripts pages only.
}

bool OptionsForm::applyCalendarPages()
{
    // Stand-in: with no calendar pages, the calendar settings stay as stored and the rest of
    // the folder is saved.
    return true;
}

} // namespace korva
