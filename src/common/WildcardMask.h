// Wildcard masks: "?" stands for one character, "*" for any run of characters. Matching is exact
// and case-sensitive.
#pragma once

#include <QString>

namespace korva {

// A mask is cut into alternating runs: literal text that must appear as it stands, and wildcard
// runs covering from (number of "?") to (the same, or 32,000 when the run holds a "*")
// characters. A mask of more than 129 runs matches nothing. An empty or blank mask matches every
// text when blankMatchesAll is set; otherwise an empty mask matches only the empty text.
bool glMatchMask(const QString& text, const QString& mask, bool blankMatchesAll);

} // namespace korva
