// Text formulas with script variables: "[$name]" stands for the variable's value.
#pragma once

#include <QString>

namespace korva {

struct RecordData;
struct VarStore;

// The text with its variable references expanded from the store (and the global, static and
// built-in variables); other placeholders are left to the text-output engine.
QString ieExpandTextFormula(const QString& text, const RecordData& record, const VarStore& vars);

} // namespace korva
