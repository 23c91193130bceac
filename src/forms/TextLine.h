// One line of a text whose lines end with CR LF.
#pragma once

#include <QString>

namespace korva {

// Line n (from 0); "" for an empty line, a line beyond the last and an empty text. A line ends
// at each CR (the LF after it is skipped) and at the end of the text.
QString frGetTextLine(const QString& text, int n);

} // namespace korva
