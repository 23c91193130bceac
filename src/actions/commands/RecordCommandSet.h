// The action commands that add, copy, move and delete records and set their access levels.
#pragma once

#include "actions/ActionExecutor.h"
#include "store/RecordData.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// The records the parameter's record-set text names, with the action's variables and record
// as the context: only records the user may open, in the set's order.
std::vector<RecordData> commandRecordSet(ActionContext& c, int index);

// "addrec": a record of the form P1 in the folder P2, linked to the context record with "rel"
// in P3, shown by P4 ("nop" not at all, "wnd" in a record window, else on the main window).
// Answers the new record's id, "0" when none was made.
QString actAddRecord(ActionContext& c);
// "clonerec": copies the records of P1 into their own folders, folder by folder; P2 "nop"
// leaves the copies unshown.
QString actCloneRecords(ActionContext& c);
// "moverec": moves the records of P2 into the folder P1 (the user picks one when P1 names
// none). "1" when moved.
QString actMoveRecords(ActionContext& c);
// "delrec": P1 "def" or "" runs the Delete command on the main window's records without asking;
// "del" deletes the records of P2 for good, folder by folder. "1" when deleted.
QString actDeleteRecords(ActionContext& c);
// "rec_right": gives the groups named in P3 the access level P2 on the records of P1.
QString actSetRecordRights(ActionContext& c);

} // namespace korva
