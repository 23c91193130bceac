// How stored texts read as true or false.
#pragma once

#include <QString>

namespace korva {

// False for "0", "-", "false" in any letter case, and for texts that are empty or only spaces;
// true for every other text.
bool neIsTrueText(const QString& text);

} // namespace korva
