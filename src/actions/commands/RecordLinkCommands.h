// The "links" command: the free links of the context record to other records.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// P1 "add" (or "") and "del" add or remove the ids of the record-id list in the variable P2
// and answer those that were added or removed; "dea" answers the links and removes them all;
// "get" answers them; any other operation answers "".
QString actRecordLinks(ActionContext& context);

} // namespace korva
