// Copying a secret (a password field's value) to the clipboard: marked for clipboard managers
// as a password so that they keep no history of it, and taken off the clipboard again after a
// while unless something else was copied meanwhile.
#pragma once

#include <QString>

namespace korva {

inline constexpr int secretClipboardMs = 30000;

void copySecretText(const QString& text, int clearAfterMs = secretClipboardMs);

} // namespace korva
