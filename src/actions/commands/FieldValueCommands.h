// The commands that set, empty, copy out and load the value of one field of the context record.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "formula": P1 the field pair, P2 the stored value as character codes: a number, or a formula
// computed for the record and brought into the field's stored form.
QString actFormula(ActionContext& context);
// "textformula": P1 the field pair, P2 a text formula, expanded and stored in the field's form.
QString actTextFormula(ActionContext& context);
// "clearfield": P1 the field pair. An image loses its stored file, a relation grid the links the
// user can see; any other field is emptied.
QString actClearField(ActionContext& context);
// "fieldimage", "fieldimage1": P1 the field pair, P2 a file or web address, P3 "exp" writes the
// field's stored file to P2 instead of loading P2 in. "fieldimage2" always writes out.
QString actFieldImage(ActionContext& context);
QString actFieldImageOut(ActionContext& context);
// "var_root": P1 the variable, P2 the field pair; the variable takes the stored value.
QString actVarRoot(ActionContext& context);

} // namespace korva
