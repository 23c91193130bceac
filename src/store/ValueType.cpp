#include "store/ValueType.h"

namespace korva {

// No forms are loaded until the database model exists: every field is unknown.
int qeValueType(int16_t, int32_t, bool) { return 0; }

int16_t frFormIndex(int32_t) { return -1; }

} // namespace korva
