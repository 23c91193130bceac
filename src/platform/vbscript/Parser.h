// Builds the program tree from tokens; raises the language's compile errors (1002 Syntax
// error, 1010 Expected identifier, 1024 Expected statement, ...) with the line.
#pragma once

#include "platform/vbscript/Ast.h"

namespace korva::vbscript {

enum class ParseMode { Program, Expression };

// Program: statements, procedures and classes. Expression: one expression, as the only
// statement of the unit's body (an Assign without target).
std::unique_ptr<Unit> parse(const QString& source, ParseMode mode = ParseMode::Program);

} // namespace korva::vbscript
