// The packed text of a user toolbar, as folders and saved queries keep it in their parameters.
#pragma once

#include <QString>

namespace korva {

struct ToolbarDef;

// Reads a packed toolbar (version 1 or 2; fields each ended by Chr(5)). An empty text gives the
// single default button. False, with bar untouched, when the text announces more buttons than a
// bar holds or a hot key is not a whole number.
[[nodiscard]] bool glUnpackToolbar(const QString& text, ToolbarDef& bar);
// The packed text of a toolbar (version 2), as glUnpackToolbar reads it back.
QString glPackToolbar(const ToolbarDef& bar);

} // namespace korva
