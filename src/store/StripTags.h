// Markup tags taken out of a text.
#pragma once

#include <QString>

namespace korva {

// Without "<" and ">" the text is answered as it is. Otherwise every ">" becomes "<", one space
// goes at each end, and the pieces between the "<" are kept and dropped in turn (the tag bodies
// are dropped): "<b>Hi</b>" gives " Hi ".
QString ieStripTags(const QString& text);

} // namespace korva
