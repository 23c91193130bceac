// The language's standard description of each error number.
#pragma once

#include <QString>

namespace korva::vbscript {

QString errorText(int number);
// True for the numbers of compile-time (syntax) errors.
bool isCompileError(int number);

} // namespace korva::vbscript
