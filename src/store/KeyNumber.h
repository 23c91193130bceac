// The number a list key carries after its four-character prefix.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The number after a list key's first four characters ("ffff12" gives 12), rounded half to
// even; 0 for a key of four characters or fewer.
int32_t suKeyNumber(const QString& key);

} // namespace korva
