// Resolves every name of a parsed text to a local or global slot, a class field, a procedure,
// a built-in or a constant, so the machine never looks a name up while it runs.
#pragma once

#include "platform/vbscript/Ast.h"
#include "platform/vbscript/Symbols.h"

namespace korva::vbscript {

// Registers the text's procedures and classes and resolves its code. context is the
// procedure whose locals the text sees (Execute and Eval inside a procedure), or null.
// Raises ScriptError for compile errors.
void compile(Unit& unit, Symbols& symbols, ProcDef* context);

} // namespace korva::vbscript
