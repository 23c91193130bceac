// Outside databases reached through Qt SQL: SQLite files, PostgreSQL servers and ODBC sources.
#pragma once

#include "actions/OutsideDb.h"

namespace korva {

// Opens the file (SQLite, connect "" or "sqlite") or the server or source that the connect text
// names ("pgsql;..." or an ODBC connect string); nothing, with the driver's errors, when it
// cannot be opened.
std::unique_ptr<OutsideDb> openOutsideSql(const QString& file, const QString& connect, OutsideDbErrors& errors);

} // namespace korva
