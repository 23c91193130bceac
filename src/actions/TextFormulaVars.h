// Text formulas expanded with a script's variables, file fields as text and no output settings.
#pragma once

#include "actions/TextFormula.h"

namespace korva {

QString ieExpandTextFormula(const QString& text, const RecordData& record, const VarStore& vars);
// The same with every inserted value passed through `insert` first (escaped for the kind of text
// the formula makes, such as HTML).
QString expandTextFormulaWith(const QString& text, const RecordData& record, const VarStore& vars,
    const TextFormulaValueFilter& insert);

} // namespace korva
