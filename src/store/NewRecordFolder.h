// Where new records of a form go.
#pragma once

#include <cstdint>

namespace korva {

// The form's "root_default_id" when its "root_default_use" is 1 and that folder exists, else
// the fallback folder.
int32_t glNewRecordFolder(int32_t formId, int32_t fallbackFolderId);

} // namespace korva
