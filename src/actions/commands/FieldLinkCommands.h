// The commands on the records a field links the context record to: reading them into a variable
// and adding or removing links from a variable's record-id list.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "var_mmr": P1 the variable, P2 the field pair of a relation grid or relation field, P3 "sel"
// the grid's selected rows, "all" or "" every linked record, P4 a rule set ("" none). The
// variable takes the ids of the linked records that meet the rule set, in display order.
QString actVarLinkedRecords(ActionContext& context);
// "make_mmr": P1 the field pair, P2 a variable holding a record-id list, P3 "del" removes the
// links, anything else adds them. "1" when the field or its links changed.
QString actChangeFieldLinks(ActionContext& context);

} // namespace korva
