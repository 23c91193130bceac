// The stored formula value of a formula text, as the formula editor stores it.
#pragma once

#include "formula/FormulaCompiler.h"
#include "store/FormulaValues.h"

#include <QString>

#include <gtest/gtest.h>

namespace korva::testing {

inline QString storedFormula(const QString& text)
{
    CompiledFormula compiled;
    EXPECT_EQ(mathCheckFormula(text, compiled).ErrCode, -1) << text.toStdString();
    return neMakeFormulaValue(text, compiled);
}

} // namespace korva::testing
