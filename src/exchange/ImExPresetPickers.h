// Choosing and deleting import and export presets in the list picker.
#pragma once

#include <cstdint>

namespace korva {

// Lets the user choose an import preset (forImport) or an export preset, starting on the
// default one; answers the chosen id, the default one when the list is closed or when there is
// no preset of the kind (after a message).
int32_t ieImExPresetChoose(bool forImport, int32_t defaultId);

// Lets the user tick presets of the kind and deletes them; closing the list deletes nothing.
void ieImExPresetManage(bool forImport);

} // namespace korva
