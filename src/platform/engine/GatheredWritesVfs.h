// The file layer our database connections open their files through: SQLite's own, except that
// the database file and its rollback journal gather the writes SQLite makes of them one after
// another (a pass writes page after page; the journal takes three writes for each page it keeps:
// the page number, the page, a checksum) and hand them to the system together.
//
// Nothing written is promised to last before SQLite syncs the file, and every sync, read, mapped
// read, size, truncation, file control, unlock and close of it first writes out what was gathered,
// in the order it came; a write anywhere but after what was gathered writes that out first too.
// A write at a journal's start (its header, which makes the journal count or not count on the next
// open) goes through at once. Every other file is SQLite's own, untouched.
#pragma once

namespace korva::engine {

// The name to open connections with (sqlite3_open_v2's last argument); registered on first use.
const char* gatheredWritesVfsName();

} // namespace korva::engine
