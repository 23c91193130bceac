// What a command says when the window it opens is not part of this build yet.
#pragma once

#include <QString>

namespace korva {

// Logs the request and tells the user that the window is not available.
void tellWindowNotAvailable(const QString& window);

} // namespace korva
