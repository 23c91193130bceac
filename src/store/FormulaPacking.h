// The packed text of a compiled formula, as stored values keep it after "*opt:": little-endian
// CodeCount (2 bytes), ValueCount (2), the codes (2 each) and the values (8 each, IEEE double),
// each byte one character 0..255.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

namespace korva {

QString mathPackFormula(const CompiledFormula& formula);

// A text too short for its counts, or with counts beyond the formula's tables, gives an empty
// formula (which computes 0).
CompiledFormula mathUnpackFormula(const QString& text);

} // namespace korva
