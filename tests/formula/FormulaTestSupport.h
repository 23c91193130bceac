// Shared set-up of the formula tests: the program's texts and catalogue, a clean error state.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

namespace korva::formulatest {

// Loads the language texts and the function catalogue once, and clears the formula state.
void prepare();

// Checks and evaluates formula code for an empty record; the check's error code in checkCode.
double evaluate(const QString& code, int* checkCode = nullptr, int* runCode = nullptr, bool* isDate = nullptr);

} // namespace korva::formulatest
