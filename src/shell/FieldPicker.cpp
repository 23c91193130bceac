#include "shell/FieldPicker.h"

namespace korva {

// Stand-in: the field list is not built yet; the choice counts as cancelled.
int32_t suPickField(int32_t, int32_t currentFieldId, const QString&, const QString&, const QString&, int16_t)
{
    return currentFieldId;
}

} // namespace korva
