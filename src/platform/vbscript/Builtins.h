// The built-in functions and constants, looked up once by the compiler. Each family lives in
// its own Builtins*.cpp as a table of {name, function, least and most argument count}.
#pragma once

#include "platform/vbscript/Object.h"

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

} // namespace korva::vbscript
