#include "store/ValueType.h"

#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

// Value types come with the field model; until then every field is unknown.
int qeValueType(int16_t, int32_t, bool) { return 0; }

int16_t frFormIndex(int32_t formId)
{
    for (int i = 0; i < gFormCount && i + 1 < formSlots; ++i)
        if (formAt(i).Id == formId)
            return int16_t(i);
    return -1;
}

} // namespace korva
