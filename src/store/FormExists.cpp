/*
 * A form exists when frFormIndex finds an index for its id, 0 included.
 */
#include "store/FormExists.h"

#include "store/ValueType.h"

namespace korva {

bool neFormExists(int32_t formId) { return frFormIndex(formId) >= 0; }

} // namespace korva
