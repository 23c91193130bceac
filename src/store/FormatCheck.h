// The format check of a database file the engine has just opened or created.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Decides from the engine's open status and the file's head bytes whether the file is a
// database of the current format: 1 accepted, -1 refused (its message was shown), 0 refused
// in import mode for another format number. Conversions and upgrades of older files are not
// built yet: such files are refused.
int16_t neCheckFormat(bool importMode, QString& path);

} // namespace korva
