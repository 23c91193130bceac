// Taking one attachment out of a record's attachment list.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Takes attachment n (0-based) out of the list: the later ones move down one place and "filen"
// drops by one; the keys of the former last attachment stay in the text, unread. Its stored file
// stays until the record is saved without it, so an abandoned edit keeps it. An empty list only
// shows an error.
void attDelete(QString& list, int16_t n);

} // namespace korva
