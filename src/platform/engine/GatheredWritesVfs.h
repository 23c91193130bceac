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
//
// While a pass over most of the file asks for it (readAheadFileControl), the database file reads
// in blocks of many pages and answers SQLite's reads of single pages from the block: a pass reads
// its pages mostly in file order, a few back at most, so one read of the system serves dozens of
// pages. A read far from the one before (a file whose pages lie in another order) reads its page
// alone. Any write, truncation, lock change or close lets the block go, so a read never answers
// bytes older than the file's.
#pragma once

namespace korva::engine {

// sqlite3_file_control's opcode (SQLite leaves those above 100 to applications) on a database file
// of ours: with a non-zero int argument reads come from blocks, with 0 page by page again (the
// block is freed). Another file layer answers SQLITE_NOTFOUND and reads as before.
inline constexpr int readAheadFileControl = 0x4b520001;

// The name to open connections with (sqlite3_open_v2's last argument); registered on first use.
const char* gatheredWritesVfsName();

} // namespace korva::engine
