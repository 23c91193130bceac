/*
 * Sets up the global texts, catalogue and error state, and takes a formula text through check and
 * evaluation. A check code of -1 means passed; with another code nothing is evaluated and the
 * value is 0.
 */
#include "FormulaTestSupport.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "formula/MathCatalogue.h"

#include <gtest/gtest.h>

namespace korva::formulatest {

void prepare()
{
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    // The static loads once per process, so a test that reads another catalogue must restore this
    // one.
    static const bool loaded = mathLoadFunctionTable();
    ASSERT_TRUE(loaded);
    mathClearCalcError();
}

double evaluate(const QString& code, int* checkCode, int* runCode, bool* isDate)
{
    CompiledFormula formula;
    const FormulaCheckResult check = mathCheckFormula(code, formula);
    if (checkCode)
        *checkCode = check.ErrCode;
    FormulaContext context;
    const double value = check.ErrCode == -1 ? mathEvalCopy(context, formula) : 0.0;
    if (runCode)
        *runCode = context.ErrCode;
    if (isDate)
        *isDate = context.IsDate == -1;
    return value;
}

} // namespace korva::formulatest
