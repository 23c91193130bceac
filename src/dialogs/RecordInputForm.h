// A script asking the user for values through a form: the form shown in the record window on a
// scratch record that is never stored, filled from the script's variables and read back into
// them after OK.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct VarStore;

// The value of element E travels in the variable prefix + E's name (a relation grid's linked ids
// blank-separated, its selected rows in prefix + name + "_sel"); the variable named prefix
// receives "1" after OK and "" after Cancel or for a form the database does not have, when no
// value variable changes.
void suRunRecordInputForm(int32_t formId, const QString& prefix, VarStore& vars, const QString& title);

} // namespace korva
