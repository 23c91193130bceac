/*
 * Holds the designer's single shared state and its multi-selection flags; an index that is
 * negative or past the flags reads as unmarked, and marking grows them.
 */
#include "designer/model/DesignerState.h"

namespace korva {

DesignerState gDesignerState;

bool multiSelected(int32_t index)
{
    return index >= 0 && size_t(index) < gDesignerState.multiSelFlags.size()
        && gDesignerState.multiSelFlags[size_t(index)];
}

void setMultiSelected(int32_t index, bool selected)
{
    if (index < 0)
        return;
    if (size_t(index) >= gDesignerState.multiSelFlags.size())
        gDesignerState.multiSelFlags.resize(size_t(index) + 1, false);
    gDesignerState.multiSelFlags[size_t(index)] = selected;
}

} // namespace korva
