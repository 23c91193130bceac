// The stored formula value of a formula text, as the formula editor stores it: the text the
// user wrote and its code (the same when it names no field).
#pragma once

#include "formula/FormulaCompiler.h"
#include "store/FormulaValues.h"

#include <QString>

#include <gtest/gtest.h>

namespace korva::testing {

inline QString storedFormula(const QString& text, const QString& code = {})
{
    CompiledFormula compiled;
    const QString compiledText = code.isEmpty() ? text : code;
    EXPECT_EQ(mathCheckFormula(compiledText, compiled).ErrCode, -1) << compiledText.toStdString();
    return neMakeFormulaValue(text, compiled);
}

} // namespace korva::testing
