#include "designer/model/DesignerState.h"

namespace korva {

int16_t gSelElementKind = -1;
int16_t gSelControlIndex = 0;
int16_t gSelElementIndex = 0;
int32_t gSelObjectId = -777;

int32_t gPropObjectId = -1;
int16_t gPropFormIndex = 0;
int16_t gPropElementType = -1;
int16_t gPropControlIndex = 0;
int16_t gPropElementIndex = 0;
bool gPanelLoading = false;

std::vector<bool> gMultiSelFlags;
int32_t gMultiSelLeft = 50000;
int32_t gMultiSelTop = 50000;
int32_t gMultiSelRight = -50000;
int32_t gMultiSelBottom = -50000;

bool multiSelected(int32_t index)
{
    return index >= 0 && size_t(index) < gMultiSelFlags.size() && gMultiSelFlags[size_t(index)];
}

void setMultiSelected(int32_t index, bool selected)
{
    if (index < 0)
        return;
    if (size_t(index) >= gMultiSelFlags.size())
        gMultiSelFlags.resize(size_t(index) + 1, false);
    gMultiSelFlags[size_t(index)] = selected;
}

} // namespace korva
