// The mark an operation that adds or moves records leaves when the acting user's level on the
// target folder was too low.
#pragma once

#include <cstdint>

namespace korva {

// gDatabase.accessRefused (store/Database.h) holds it: true (-1) when the acting user's level on
// the target folder was below 2.

} // namespace korva
