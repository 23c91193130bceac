// The file layer our database connections open their files through: SQLite's own, except that a
// rollback journal gathers the small writes SQLite makes of it in order (for each page it keeps:
// the page number, the page, a checksum, three writes) and hands them to the system together.
//
// Nothing is promised to last before SQLite syncs the journal, and every sync, read, size,
// truncation or close of it first writes out what was gathered, in the order it came; a write
// anywhere but after what was gathered writes that out first too. A write at the journal's start
// (its header, which makes the journal count or not count on the next open) goes through at once.
// A database file and every other file is SQLite's own, untouched.
#pragma once

namespace korva::engine {

// The name to open connections with (sqlite3_open_v2's last argument); registered on first use.
const char* journalVfsName();

} // namespace korva::engine
