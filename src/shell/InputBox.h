// The program's one-line (or multi-line) question box.
#pragma once

#include <QString>

namespace korva {

// Asks for a text; answers it, or "cancel" when the user cancelled. In password mode the
// typed characters are hidden.
QString suInputBox(const QString& prompt, const QString& defaultText, bool passwordMode, bool extraButton,
                   bool multiLine, const QString& kind);

} // namespace korva
