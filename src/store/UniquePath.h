// A free path for a new file beside those that exist.
#pragma once

#include <QString>

namespace korva {

// The path when no file has it; else the first free one of base, base1, base2, ... (the base
// without its trailing digits, the extension from the last ".").
QString txMakeUniquePath(const QString& path);

} // namespace korva
