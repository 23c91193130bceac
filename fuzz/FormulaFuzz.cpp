// Formulas as text (typed into a form's settings) and packed (as stored values keep them).
#include "FuzzTargets.h"

#include "base/Log.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "store/FormulaPacking.h"

namespace korva::fuzz {

namespace {

void startRun()
{
    prepareProgram();
    mathClearCalcError();
    resetCalcState();
    gFormulaState.formulaCacheDepth = 0;
}

// One character 0..255 per byte, as packed texts hold them.
QString byteText(const uint8_t* data, size_t size)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace

void computeFormulaText(const uint8_t* data, size_t size)
{
    startRun();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    CompiledFormula checked;
    if (mathCheckFormula(text, checked).ErrCode == -1) {
        FormulaContext context;
        mathEvalCopy(context, checked);
        mathConstantText(checked, text);
    }
    // The compiler's output unchecked, as a stored formula may hold it.
    FormulaCheckResult result;
    CompiledFormula raw = mathCompile(text, result);
    FormulaContext context;
    ccCalculate2(context, raw);
    resetLog();
}

void computePackedFormula(const uint8_t* data, size_t size)
{
    startRun();
    const CompiledFormula formula = mathUnpackFormula(byteText(data, size));
    FormulaContext check;
    check.CheckOnly = -1;
    mathEvalCopy(check, formula);
    FormulaContext context;
    mathEvalCopy(context, formula);
    resetLog();
}

} // namespace korva::fuzz
