// The built-in functions and constants, looked up once by the compiler. Each family lives in
// its own Builtins*.cpp as a table of {name, function, least and most argument count}.
#pragma once

#include "platform/vbscript/Object.h"

#include <initializer_list>
#include <span>

namespace korva::vbscript {

class Machine;

using BuiltinFn = Variant (*)(Machine&, Args);

struct Builtin {
    const char* name; // lower case
    BuiltinFn fn;
    int minArgs;
    int maxArgs;
};

int findBuiltin(const QString& key); // -1 when none
// Statements written like a call (Randomize, Execute, ExecuteGlobal): they give no value, so
// reading one as a value is Type mismatch.
bool givesNoValue(int index);
const Builtin& builtinAt(int index);
bool findConstant(const QString& key, Variant& out);

std::span<const Builtin> stringBuiltins();
std::span<const Builtin> conversionBuiltins();
std::span<const Builtin> mathBuiltins();
std::span<const Builtin> dateBuiltins();
std::span<const Builtin> formatBuiltins();
std::span<const Builtin> miscBuiltins();

// Argument helpers shared by the tables: a missing optional argument reads as absent.
bool isMissing(const Args& a, size_t i);
QString argText(const Args& a, size_t i); // Null raises Invalid use of Null
double argNumber(const Args& a, size_t i, double fallback = 0);
int32_t argLong(const Args& a, size_t i, int32_t fallback = 0);
// Null in any of the listed arguments raises Invalid use of Null: called first, so that a
// Null is reported before another argument's type or range.
void refuseNull(const Args& a, std::initializer_list<size_t> indices);
// The value IsNumeric and IsDate look at: an object's default value. Nothing and an object
// without a default value stay as they are, which neither test accepts.
Variant testedValue(const Variant& v);

} // namespace korva::vbscript
