// The reference side of the store benchmarks: a plain SQLite file with the settings the engine
// uses for its files.
#pragma once

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace korva::bench {

// Opens (creating) the file with the engine's locking, journal, sync and cache settings and runs
// the schema; the caller closes it with sqlite3_close_v2.
inline sqlite3* openPlainSqlite(const QString& path, const char* schema)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db,
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;"
        "PRAGMA cache_size=-16384;",
        nullptr, nullptr, nullptr);
    sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    return db;
}

} // namespace korva::bench
