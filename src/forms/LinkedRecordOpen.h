// Opening the record that a link of the shown record names.
#pragma once

#include <QString>

namespace korva {

// The link text is the linked record's id. A record that no longer exists or that the user may
// not read is reported; an existing one opens in the record window.
void elsOpenLinkedRecord(const QString& link);

} // namespace korva
