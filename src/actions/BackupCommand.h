// The "backup" action: a copy of the open database file.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// Copies the open file through the engine to P1 (asking before it replaces a file there) and
// reports the finished copy. P2 "nxx" keeps the name as given. Answers "0" when the copy was
// made, "-1" when not.
QString actBackup(ActionContext& context);

} // namespace korva
