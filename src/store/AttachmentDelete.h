// Removing one attachment from a record's attachment list.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Deletes attachment n (0-based) of the list: its stored file is deleted and the later
// attachments move down one place; "filen" drops by one. An empty list only shows an error.
void attDelete(QString& list, int16_t n);

} // namespace korva
