// The commands by which a script reads and writes one table of an outside database.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "export_start": connects to P1 (a file or connect string) and opens the table P2; "1" or "".
QString actExportStart(ActionContext& c);
// "export_sql": runs the statement P1; rows after P2, fields between P3.
QString actExportSql(ActionContext& c);
// "export_op": one step on the open table (P1 the operation, P2 a field or row count, P4 a
// value to write).
QString actExportOp(ActionContext& c);
// "export_end": writes a pending row and closes the connection.
QString actExportEnd(ActionContext& c);

} // namespace korva
