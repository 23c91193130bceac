// Looking at a file as a whole: the slots of a run of element ids in one pass, for the
// statistics, and the check that a file is whole before it takes the place of another.
#include "platform/engine/Engine.h"

#include "platform/engine/EngineFile.h"
#include "platform/engine/EngineState.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace korva::engine {

void ffProGetLayoutRange(int32_t first, int32_t last, std::vector<ElementSlot>& slots)
{
    slots.clear();
    EngineFile* f = currentFile();
    if (!f || last < first)
        return;
    slots.resize(size_t(last - first + 1));
    try {
        Statement live(f->db(), "SELECT id, kind FROM elements WHERE id BETWEEN ?1 AND ?2");
        live.bind(1, first);
        live.bind(2, last);
        while (live.step()) {
            ElementSlot& slot = slots[size_t(live.integer(0) - first)];
            slot.kind = int32_t(live.integer(1));
            slot.live = true;
        }
        if (f->layout() >= 2) {
            Statement freed(f->db(), "SELECT id FROM free_slots WHERE id BETWEEN ?1 AND ?2");
            freed.bind(1, first);
            freed.bind(2, last);
            while (freed.step()) {
                ElementSlot& slot = slots[size_t(freed.integer(0) - first)];
                slot.freed = !slot.live;
            }
        }
    } catch (const EngineError& e) {
        setLastError(e.message);
        slots.clear();
    }
}

QString ffProCheckFile(const QString& path)
{
    if (!QFile::exists(path))
        return QStringLiteral("%1 does not exist").arg(path);
    // A read-only look at a file in WAL mode makes its -wal and -shm files and cannot remove
    // them on closing; those it made go again, those that were there stay.
    QStringList made;
    for (const char* suffix : { "-wal", "-shm" })
        if (!QFile::exists(path + QLatin1String(suffix)))
            made << path + QLatin1String(suffix);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
        nullptr);
    QStringList problems;
    if (rc != SQLITE_OK) {
        problems << QString::fromUtf8(sqlite3_errstr(rc));
    } else {
        try {
            Statement check(db, "PRAGMA integrity_check");
            while (check.step())
                problems << QString::fromUtf8(check.blob(0), int(check.bytes(0)));
            if (problems == QStringList { QStringLiteral("ok") })
                problems.clear();
            Statement tables(db, "SELECT count(*) FROM sqlite_master WHERE name IN ('elements', 'meta')");
            if (tables.step() && tables.integer(0) != 2)
                problems << QStringLiteral("not a database file of ours");
        } catch (const EngineError& e) {
            problems << e.message;
        }
    }
    sqlite3_close_v2(db);
    for (const QString& companion : made)
        QFile::remove(companion);
    return problems.join(QStringLiteral("; "));
}

} // namespace korva::engine
