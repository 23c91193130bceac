// Stored formula values: Chr(8), "*math:", the display text, "*opt:" and the packed compiled
// formula, as records and element properties keep them (TypedValues reads their text).
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

namespace korva {

QString neMakeFormulaValue(const QString& formulaText, const CompiledFormula& formula);

// The compiled formula of a stored formula value; a plain value gives the formula of its number.
CompiledFormula neParseFormulaValue(const QString& value);

} // namespace korva
