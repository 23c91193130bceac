// The import and export presets of the open database: saved settings of an exchange with an
// outside database, kept in the head as parameter strings with their "id" and "name".
#pragma once

#include <cstdint>

namespace korva {

// The index of the preset with the id in the head's list; -1 when none has it.
int32_t ieImExPresetFind(int32_t presetId);

// Lets the user choose an import preset (forImport) or an export preset, starting on the
// current one; answers the chosen id, the current one when cancelled.
int32_t ieImExPresetChoose(bool forImport, int32_t currentPresetId);

} // namespace korva
