/*
 * Both functions hand over to the general ieExpandTextFormula with the three texts between record
 * and store left empty; the second also passes its filter on.
 */
#include "actions/TextFormulaVars.h"

namespace korva {

QString ieExpandTextFormula(const QString& text, const RecordData& record, const VarStore& vars)
{
    return ieExpandTextFormula(text, record, {}, {}, {}, false, false, vars, true);
}

QString expandTextFormulaWith(const QString& text, const RecordData& record, const VarStore& vars,
    const TextFormulaValueFilter& insert)
{
    return ieExpandTextFormula(text, record, {}, {}, {}, false, false, vars, true, insert);
}

} // namespace korva
