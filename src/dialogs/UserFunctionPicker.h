// Choosing one of the open database's user functions from a list.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The id of the function the user chooses; currentId when cancelled; -1 (after a message) when
// the database has no user functions. An empty title gives the default one.
int32_t suPickUserFunction(int32_t currentId, const QString& title);

} // namespace korva
