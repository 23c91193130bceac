// Text formulas with script variables: "[$name]" stands for the variable's value.
#pragma once

#include <QString>

#include <functional>

namespace korva {

struct RecordData;
struct VarStore;

// The text with its variable references expanded from the store (and the global, static and
// built-in variables); other placeholders are left to the text-output engine.
QString ieExpandTextFormula(const QString& text, const RecordData& record, const VarStore& vars);
// The same with every inserted value passed through `insert` first (escaped for the kind of text
// the formula makes, such as HTML).
QString expandTextFormulaWith(const QString& text, const RecordData& record, const VarStore& vars,
    const std::function<QString(const QString&)>& insert);

} // namespace korva
