// Finding a table style of the database by its id.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The index among the first count styles of the one whose "ts_id" is the id; -1 when absent.
// An empty entry ends the search after it was compared.
int32_t tsFindStyleById(const QString* styles, int32_t count, int32_t styleId);

} // namespace korva
