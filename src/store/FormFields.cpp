// Until databases can be opened there is no forms table, so no form has fields.
#include "store/FormFields.h"

namespace korva {

int32_t neFieldIdInForm(int16_t, const QString&) { return -1; }

} // namespace korva
