// The language's operators on Variants, with its type promotions (Integer overflows into
// Long, Long into Double), Null propagation and number-or-text rules.
#pragma once

#include "platform/vbscript/Ast.h"

namespace korva::vbscript {

Variant binaryOp(BinOp op, const Variant& a, const Variant& b);
Variant negate(const Variant& a);
Variant notOp(const Variant& a);
Variant concat(const Variant& a, const Variant& b);
// Null when either side is Null, else Boolean. literalSide: a number literal was written on
// one side, so a text on the other side is read as a number.
Variant compareOp(CmpOp op, const Variant& a, const Variant& b, bool literalSide);
// -1, 0 or 1; raises on Null. textCompare: letters compare without case.
int compareValues(const Variant& a, const Variant& b, bool literalSide, bool textCompare = false);
bool sameObject(const Variant& a, const Variant& b); // the Is operator

} // namespace korva::vbscript
