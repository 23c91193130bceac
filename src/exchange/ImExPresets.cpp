#include "exchange/ImExPresets.h"

#include "common/ParamString.h"
#include "store/DbHead.h"

#include <algorithm>

namespace korva {

int32_t ieImExPresetFind(int32_t presetId)
{
    const int count = std::min<int>(gDbHead.ImExPresetCount, headListSlots);
    for (int i = 0; i < count; ++i)
        if (ParGetNum(gDbHead.ImExPresets[size_t(i)], QStringLiteral("id")) == presetId)
            return i;
    return -1;
}

// Stand-in: the exchange window that saves presets and tells import presets from export ones is
// not built yet; until it is, the choice counts as cancelled and the current preset stays.
int32_t ieImExPresetChoose(bool, int32_t currentPresetId)
{
    return currentPresetId;
}

} // namespace korva
