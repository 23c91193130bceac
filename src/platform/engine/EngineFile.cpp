#include "platform/engine/EngineFile.h"

#include "common/WholeFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FileModes.h"
#include "platform/engine/GatheredWritesVfs.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <numeric>
#include <vector>

namespace korva::engine {

namespace {

// The page cache of an open file, and while a pass over much of it reads in blocks.
constexpr const char* pageCacheSize = "PRAGMA cache_size=-16384";
constexpr const char* passPageCacheSize = "PRAGMA cache_size=-1024";
// A pass keeps the small cache in a file of this many bytes or more: four times the full cache.
constexpr int64_t passCacheFrom = int64_t(64) << 20;

// PRAGMA application_id of our files: "KORV".
constexpr int32_t applicationId = 0x4B4F5256;
// Stored files move in chunks of this size, so a file of any size passes through
// a fixed amount of memory and no single value comes near SQLite's length limit.
constexpr int64_t chunkSize = 1 << 20;
// How far a batch moves the file's count of ids past an element written beyond it.
constexpr int64_t countAheadIds = 4096;

// Layout 1: the elements, stored files in chunks and the file's own settings. The content of
// an element is its data followed, for a stored file (kind 0x50000001) only, by its chunks.
constexpr const char* layout1Schema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE elements(id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,
                      size INTEGER NOT NULL, data BLOB NOT NULL);
CREATE TABLE file_chunks(element INTEGER NOT NULL, seq INTEGER NOT NULL, bytes BLOB NOT NULL,
                         PRIMARY KEY(element, seq)) WITHOUT ROWID;
CREATE TRIGGER element_chunks_deleted AFTER DELETE ON elements WHEN old.kind = 1342177281
BEGIN DELETE FROM file_chunks WHERE element = old.id; END;
INSERT INTO meta VALUES('open', 0), ('head0', 0), ('head1', 0), ('head2', 0), ('head3', 0);
)";
static_assert(storedFileKind == 1342177281, "the triggers above name the stored-file kind");

// Layout 1 to 2: remember the slots of deleted elements for the statistics.
constexpr const char* layout2Upgrade = R"(
CREATE TABLE free_slots(id INTEGER PRIMARY KEY, size INTEGER NOT NULL);
CREATE TRIGGER element_freed AFTER DELETE ON elements
BEGIN INSERT OR REPLACE INTO free_slots VALUES(old.id, old.size); END;
INSERT OR REPLACE INTO meta VALUES('layout', 2);
)";

std::atomic<uint64_t> nextSerial{1};

// SQLite counts the memory it holds (for sqlite3_memory_used) under a lock it takes at every
// allocation, a dozen for each element written, and nothing here reads the count. Switched off
// as the engine is loaded, before the library starts.
[[maybe_unused]] const bool memoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Reads one integer; answers false when the statement gives no row.
bool queryInteger(sqlite3* db, const char* sql, int64_t& value)
{
    Statement s(db, sql);
    if (!s.step())
        return false;
    value = s.integer(0);
    return true;
}

bool looksLikeSqlite(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

void removeWithCompanions(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void closeConnection(sqlite3* db) { sqlite3_close_v2(db); }

} // namespace

EngineFile::EngineFile(sqlite3* db, const QString& path, int64_t layout)
    : m_db(db), m_path(path), m_serial(nextSerial++), m_layout(layout)
{
}

EngineFile::~EngineFile()
{
    // Statements first: a connection with live statements would stay half open.
    m_insert = {}, m_update = {}, m_delete = {}, m_clone = {}, m_cloneChunks = {}, m_read = {};
    m_readChunks = {}, m_chunkBytes = {}, m_kind = {}, m_layoutLive = {}, m_layoutFreed = {}, m_highest = {};
    m_insertChunk = {}, m_deleteChunks = {}, m_head = {}, m_setHead = {}, m_readRange = {}, m_readAhead = {};
    m_begin = {}, m_commit = {}, m_keepIds = {}, m_keepFirstId = {}, m_setCount = {}, m_insertMany = {};
    m_savepoints.clear();
    closeConnection(m_db);
}

EngineFile::Opened EngineFile::open(const QString& path)
{
    Opened result;
    if (!QFileInfo(path).isFile()) {
        result.status = OpenStatus::CannotOpen;
        result.error = QStringLiteral("no such file: ") + path;
        return result;
    }
    const bool sqliteFile = looksLikeSqlite(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(nativePath(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
        gatheredWritesVfsName());
    if (rc != SQLITE_OK) {
        result.status = OpenStatus::CannotOpen;
        result.error = QString::fromUtf8(sqlite3_errstr(rc));
        closeConnection(db);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    try {
        // Held from the first read to the close: no other program reads or writes it meanwhile.
        execute(db, "PRAGMA locking_mode=EXCLUSIVE");
        int64_t appId = 0;
        queryInteger(db, "PRAGMA application_id", appId);
        if (appId != applicationId) {
            result.status = OpenStatus::UnknownFormat;
            result.error = QStringLiteral("not a database file of this program");
            closeConnection(db);
            return result;
        }
        int64_t layout = 0;
        if (!queryInteger(db, "SELECT value FROM meta WHERE key='layout'", layout) || layout < oldestLayout
            || layout > currentLayout) {
            result.status = OpenStatus::UnknownFormat;
            result.error = QStringLiteral("unknown layout version %1").arg(layout);
            closeConnection(db);
            return result;
        }
        result.file.reset(new EngineFile(db, path, layout));
        if (layout < currentLayout) {
            // Left exactly as it is until the user agrees to convert it.
            result.status = OpenStatus::OlderLayout;
            return result;
        }
        // A rollback journal: each commit writes its pages into the file itself, so the file
        // alone (copied as a backup while the program runs) holds everything committed. Under
        // the exclusive lock the journal beside it is kept and only its header is cleared.
        execute(db, "PRAGMA journal_mode=DELETE");
        execute(db, "PRAGMA synchronous=NORMAL");
        execute(db, pageCacheSize);
        // No mapping of the file: mapped pages count as the process's memory, and a pass over a
        // large file would hold far more than the page cache's bounded 16 MiB.
        execute(db, "PRAGMA mmap_size=0");
        execute(db, "PRAGMA journal_size_limit=67108864");
        int64_t wasOpen = 0;
        queryInteger(db, "SELECT value FROM meta WHERE key='open'", wasOpen);
        execute(db, "UPDATE meta SET value=1 WHERE key='open'");
        result.status = wasOpen ? OpenStatus::NotClosed : OpenStatus::Opened;
        return result;
    } catch (const EngineError& e) {
        if (result.file)
            result.file.reset(); // closes the connection it owns
        else
            closeConnection(db);
        if ((e.code & 0xff) == SQLITE_BUSY)
            result.status = OpenStatus::InUse;
        else
            result.status = (e.code & 0xff) == SQLITE_NOTADB && !sqliteFile ? OpenStatus::UnknownFormat
                                                                             : OpenStatus::CannotOpen;
        result.error = e.message;
        return result;
    }
}

void EngineFile::create(const QString& path, const QString& modeOf)
{
    // Built under a temporary name beside the target and renamed when complete.
    const QString building = path + QStringLiteral(".creating");
    removeWithCompanions(building);
    if (!modeOf.isEmpty())
        createEmptyLike(building, modeOf);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(nativePath(building).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        closeConnection(db);
        raise(nullptr, rc, QStringLiteral("create ") + path);
    }
    try {
        execute(db, "PRAGMA application_id=1263489622");
        static_assert(applicationId == 1263489622, "the pragma above spells the application id");
        execute(db, "BEGIN");
        execute(db, layout1Schema);
        execute(db, layout2Upgrade);
        execute(db, "COMMIT");
    } catch (const EngineError&) {
        closeConnection(db);
        removeWithCompanions(building);
        throw;
    }
    closeConnection(db);
    removeWithCompanions(path);
    if (std::rename(nativePath(building).constData(), nativePath(path).constData()) != 0) {
        removeWithCompanions(building);
        raise(QStringLiteral("cannot create ") + path);
    }
}

void EngineFile::upgrade(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(nativePath(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        closeConnection(db);
        raise(nullptr, rc, QStringLiteral("open ") + path);
    }
    try {
        int64_t layout = 0;
        queryInteger(db, "SELECT value FROM meta WHERE key='layout'", layout);
        execute(db, "BEGIN");
        if (layout < 2)
            execute(db, layout2Upgrade);
        execute(db, "UPDATE meta SET value=0 WHERE key='open'");
        execute(db, "COMMIT");
    } catch (const EngineError&) {
        closeConnection(db);
        throw;
    }
    closeConnection(db);
}

void EngineFile::closeCleanly()
{
    if (!writable())
        return;
    while (m_batchDepth > 0)
        endBatch(m_batchDepth, false);
    execute(m_db, "UPDATE meta SET value=0 WHERE key='open'");
}

void EngineFile::requireWritable() const
{
    if (!writable())
        raise(QStringLiteral("the file has an older layout; convert it first"));
    // A write the disk refused can make SQLite undo the whole transaction. Writes after that
    // would each be kept on their own, without the ones undone: the batch takes no more.
    if (m_batchDepth > 0 && sqlite3_get_autocommit(m_db))
        raise(QStringLiteral("an earlier write of this batch failed and the batch was undone"));
}

Statement& EngineFile::statement(Statement& slot, const char* sql)
{
    if (!slot.prepared())
        slot = Statement(m_db, sql);
    return slot;
}

std::array<int32_t, 4> EngineFile::headBytes()
{
    std::array<int32_t, 4> bytes{};
    StatementUse s(statement(m_head, "SELECT value FROM meta WHERE key IN ('head0', 'head1', 'head2', 'head3') "
                                     "ORDER BY key"));
    for (size_t i = 0; i < bytes.size() && s->step(); ++i)
        bytes[i] = int32_t(s->integer(0));
    return bytes;
}

void EngineFile::setHeadBytes(const std::array<int32_t, 4>& bytes)
{
    requireWritable();
    Statement& s = statement(m_setHead, "UPDATE meta SET value=?2 WHERE key='head' || ?1");
    for (size_t i = 0; i < bytes.size(); ++i) {
        s.bind(1, int64_t(i));
        s.bind(2, bytes[i]);
        s.run();
    }
}

int32_t EngineFile::reserveId()
{
    requireWritable();
    const int32_t id = nextId();
    // Outside a batch nothing commits the count later: it is kept now. Inside one, the batch's
    // commit keeps it, with whatever names the id.
    if (m_batchDepth == 0)
        keepReservedIds();
    return id;
}

int32_t EngineFile::nextId()
{
    if (m_lastId == 0)
        m_keptId = m_lastId = highestId();
    if (m_lastId >= INT32_MAX)
        raise(QStringLiteral("element ids exhausted"));
    return int32_t(++m_lastId);
}

void EngineFile::keepReservedIds()
{
    if (m_countAhead) {
        // Moved past the ids handed out for the batch's writes: it comes back to the last of them.
        Statement& s = statement(m_setCount, "UPDATE sqlite_sequence SET seq=?1 WHERE name='elements'");
        s.bind(1, m_lastId);
        s.run();
        m_keptId = m_lastId;
        m_countAhead = false;
        return;
    }
    if (m_lastId > m_keptId)
        raiseCount(m_lastId);
}

void EngineFile::raiseCount(int64_t to)
{
    if (m_keptId == 0) {
        // A file that never held an element has no count yet: it starts here.
        statement(m_keepFirstId, "INSERT INTO sqlite_sequence(name, seq) SELECT 'elements', 0 "
                                 "WHERE NOT EXISTS(SELECT 1 FROM sqlite_sequence WHERE name='elements')")
            .run();
    }
    Statement& s = statement(m_keepIds, "UPDATE sqlite_sequence SET seq=?1 WHERE name='elements' AND seq<?1");
    s.bind(1, to);
    s.run();
    m_keptId = to;
}

int32_t EngineFile::insertElement(int32_t kind, const char* data, int64_t size)
{
    requireWritable();
    // Written at once: the element itself moves the file's count past its id.
    const int32_t id = nextId();
    insertElementAt(id, kind, data, size);
    m_keptId = std::max<int64_t>(m_keptId, id); // a batch that drops the element puts it back
    return id;
}

void EngineFile::takeHandedOutId(int32_t id)
{
    if (id <= 0 || id > m_lastId)
        raise(QStringLiteral("element id %1 was not handed out").arg(id));
    m_ahead.forget(id);
}

// An element written past the file's count moves the count too, which rewrites the count's row
// in the same statement. In a batch the count is moved a block of ids ahead at once instead; the
// commit brings it back to the last id handed out.
void EngineFile::moveCountPast(int32_t id)
{
    if (m_batchDepth > 0 && id > m_keptId) {
        raiseCount(std::min<int64_t>(int64_t(id) + countAheadIds, INT32_MAX));
        m_countAhead = true;
    }
}

void EngineFile::insertElementAt(int32_t id, int32_t kind, const char* data, int64_t size)
{
    requireWritable();
    takeHandedOutId(id);
    moveCountPast(id);
    // A second write at the id (a copy of the record saved again) stores the content over the first.
    Statement& s = statement(m_insert,
        "INSERT INTO elements(id, kind, size, data) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(id) DO UPDATE SET kind=?2, size=?3, data=?4");
    s.bind(1, id);
    s.bind(2, kind);
    s.bind(3, size);
    s.bindBlob(4, data, size);
    s.run();
}

void EngineFile::insertElementsAt(const std::vector<NewElement>& elements)
{
    requireWritable();
    int32_t highest = 0;
    for (const NewElement& element : elements) {
        takeHandedOutId(element.Id);
        highest = std::max(highest, element.Id);
    }
    moveCountPast(highest);
    // The statement of the last count written is kept: a run writes many groups of one size.
    if (m_insertManyCount != elements.size()) {
        QByteArray sql = "INSERT INTO elements(id, kind, size, data) VALUES";
        for (size_t i = 0; i < elements.size(); ++i)
            sql += QByteArray(i == 0 ? "(?" : ",(?") + QByteArray::number(4 * i + 1) + ",?" + QByteArray::number(4 * i + 2)
                + ",?" + QByteArray::number(4 * i + 3) + ",?" + QByteArray::number(4 * i + 4) + ")";
        sql += " ON CONFLICT(id) DO UPDATE SET kind=excluded.kind, size=excluded.size, data=excluded.data";
        m_insertManyCount = 0;
        m_insertMany = Statement(m_db, sql.constData());
        m_insertManyCount = elements.size();
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        const QByteArray& bytes = elements[i].Bytes;
        int32_t kind = 0;
        if (bytes.size() >= 4)
            std::memcpy(&kind, bytes.constData(), 4);
        const int at = int(4 * i);
        m_insertMany.bind(at + 1, elements[i].Id);
        m_insertMany.bind(at + 2, kind);
        m_insertMany.bind(at + 3, bytes.size());
        m_insertMany.bindBlob(at + 4, bytes.constData(), bytes.size());
    }
    m_insertMany.run();
}

bool EngineFile::updateElement(int32_t id, int32_t kind, const char* data, int64_t size)
{
    requireWritable();
    Statement& s = statement(m_update, "UPDATE elements SET kind=?2, size=?3, data=?4 WHERE id=?1");
    s.bindBlob(4, data, size);
    return replaceRow(s, id, kind, size);
}

bool EngineFile::replaceRow(Statement& update, int32_t id, int32_t kind, int64_t size)
{
    // Chunks count only for stored files; ones a rewrite left behind go at the next compaction.
    if (kind == storedFileKind)
        deleteChunks(id);
    m_ahead.forget(id);
    update.bind(1, id);
    update.bind(2, kind);
    update.bind(3, size);
    update.run();
    return sqlite3_changes(m_db) > 0;
}

bool EngineFile::updateElementApart(int32_t id, int32_t kind, const char* data, int64_t size, const char* tail,
                                    int64_t tailSize)
{
    // The row is written with zeros, which SQLite does not hold in memory, then the content into
    // it, in a batch of its own: a failure between leaves the element as it was.
    const int depth = beginBatch();
    try {
        const bool found = replaceRow(
            statement(m_updateZeros, "UPDATE elements SET kind=?2, size=?3, data=zeroblob(?3) WHERE id=?1"), id, kind,
            size + tailSize);
        if (found)
            writeIntoRow(id, {{data, size}, {tail, tailSize}});
        endBatch(depth, true);
        return found;
    } catch (const EngineError&) {
        endBatch(depth, false);
        throw;
    }
}

void EngineFile::writeIntoRow(int32_t id, std::initializer_list<std::pair<const char*, int64_t>> pieces)
{
    sqlite3_blob* blob = nullptr;
    int rc = sqlite3_blob_open(m_db, "main", "elements", "data", id, 1, &blob);
    int64_t offset = 0;
    for (const auto& [bytes, count] : pieces) {
        if (rc != SQLITE_OK)
            break;
        if (count > 0)
            rc = sqlite3_blob_write(blob, bytes, int(count), int(offset));
        offset += count;
    }
    const int closed = sqlite3_blob_close(blob);
    if (rc == SQLITE_OK)
        rc = closed;
    if (rc != SQLITE_OK)
        raise(m_db, rc, QStringLiteral("write"));
}

bool EngineFile::deleteElement(int32_t id)
{
    requireWritable();
    m_ahead.forget(id);
    Statement& s = statement(m_delete, "DELETE FROM elements WHERE id=?1");
    s.bind(1, id);
    s.run();
    return sqlite3_changes(m_db) > 0;
}

int32_t EngineFile::cloneElement(int32_t id)
{
    requireWritable();
    const int depth = beginBatch();
    try {
        Statement& s = statement(m_clone,
            "INSERT INTO elements(id, kind, size, data) "
            "SELECT ?2, kind, size, data FROM elements WHERE id=?1");
        const int32_t reserved = reserveId();
        s.bind(1, id);
        s.bind(2, reserved);
        s.run();
        int32_t newId = 0;
        if (sqlite3_changes(m_db) > 0) {
            newId = reserved;
            if (elementKind(id) == storedFileKind) {
            Statement& c = statement(m_cloneChunks, "INSERT INTO file_chunks(element, seq, bytes) "
                                                    "SELECT ?2, seq, bytes FROM file_chunks WHERE element=?1");
            c.bind(1, id);
            c.bind(2, newId);
            c.run();
            }
        }
        endBatch(depth, true);
        return newId;
    } catch (const EngineError&) {
        endBatch(depth, false);
        throw;
    }
}

bool EngineFile::readAheadServes(int32_t id, QByteArray& out, int32_t& kind)
{
    // SQLite undoes the whole batch after some failed writes: what was read in it goes too.
    if (m_batchDepth > 0 && sqlite3_get_autocommit(m_db))
        m_ahead.clear();
    const int32_t step = m_ahead.noteRead(id);
    if (m_ahead.take(id, out, kind))
        return true;
    if (step == 0)
        return false;
    const auto [first, last] = m_ahead.startWindow(id, step);
    {
        StatementUse s(
            statement(m_readAhead, "SELECT id, kind, size, data FROM elements WHERE id BETWEEN ?1 AND ?2"));
        s->bind(1, first);
        s->bind(2, last);
        while (s->step()) {
            // An element kept in chunks is read alone.
            const qsizetype bytes = qsizetype(s->bytes(3));
            if (s->integer(2) == bytes
                && !m_ahead.hold(int32_t(s->integer(0)), int32_t(s->integer(1)), s->blob(3), bytes))
                break;
        }
    }
    return m_ahead.take(id, out, kind);
}

void EngineFile::readInBlocks(bool on)
{
    int argument = on ? 1 : 0;
    sqlite3_file_control(m_db, "main", readAheadFileControl, &argument);
    cacheForPass(on);
}

void EngineFile::cacheForPass(bool on)
{
    if (on == m_passCache)
        return;
    if (on) {
        int64_t size = 0;
        try {
            size = fileSize();
        } catch (const EngineError&) {
            return; // the cache stays as it is
        }
        if (size < passCacheFrom)
            return;
    }
    m_passCache = on;
    // Run at the end of a pass too, where nothing may throw: a size not set changes the memory
    // used only.
    sqlite3_exec(m_db, on ? passPageCacheSize : pageCacheSize, nullptr, nullptr, nullptr);
}

bool EngineFile::readElement(int32_t id, QByteArray& out, int32_t* kind)
{
    int32_t kindRead = 0;
    if (readAheadServes(id, out, kindRead)) {
        if (kind)
            *kind = kindRead;
        return true;
    }
    out.resize(0); // keeps the capacity, where clear() would free it
    int64_t size = 0;
    {
        StatementUse s(statement(m_read, "SELECT kind, size, data FROM elements WHERE id=?1"));
        s->bind(1, id);
        if (!s->step())
            return false;
        kindRead = int32_t(s->integer(0));
        size = s->integer(1);
        out.append(s->blob(2), qsizetype(s->bytes(2)));
    }
    if (size > out.size() && kindRead == storedFileKind) {
        if (size > INT32_MAX)
            raise(QStringLiteral("element %1 is too large to read whole").arg(id));
        // The memory is sized by the chunks that are there, never by a damaged stored size alone.
        int64_t chunked = 0;
        {
            StatementUse c(statement(m_chunkBytes, "SELECT total(length(bytes)) FROM file_chunks WHERE element=?1"));
            c->bind(1, id);
            if (c->step())
                chunked = c->integer(0);
        }
        out.reserve(qsizetype(std::min<int64_t>(size, out.size() + chunked)));
        StatementUse c(statement(m_readChunks, "SELECT bytes FROM file_chunks WHERE element=?1 ORDER BY seq"));
        c->bind(1, id);
        while (c->step())
            out.append(c->blob(0), qsizetype(c->bytes(0)));
    }
    if (out.size() != size)
        raise(QStringLiteral("element %1 is damaged: %2 of %3 bytes").arg(id).arg(out.size()).arg(size));
    if (kind)
        *kind = kindRead;
    return true;
}

void EngineFile::readElements(const int32_t* ids, int32_t count,
                              const std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>& each)
{
    if (count <= 0)
        return;
    QByteArray bytes;
    int32_t kind = 0;
    // The rows in the order of their ids; ids that come in that order (a folder's, mostly) need
    // no list of their own.
    std::vector<int32_t> sortedRows;
    if (!std::is_sorted(ids, ids + count)) {
        sortedRows.resize(size_t(count));
        std::iota(sortedRows.begin(), sortedRows.end(), 0);
        std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](int32_t a, int32_t b) { return ids[a] < ids[b]; });
    }
    const auto rowAt = [&sortedRows](size_t i) { return sortedRows.empty() ? int32_t(i) : sortedRows[i]; };
    const size_t rows = size_t(count);
    const int64_t low = ids[rowAt(0)];
    const int64_t high = ids[rowAt(rows - 1)];
    // One lookup costs about as much as passing eight rows of the table.
    if (high - low + 1 > int64_t(count) * 8) {
        for (int32_t row = 0; row < count; ++row) {
            const bool found = readElement(ids[row], bytes, &kind);
            each(row, found ? &bytes : nullptr, kind);
        }
        return;
    }
    std::vector<int32_t> apart; // stored in chunks, or damaged: read alone after the pass
    size_t next = 0;
    {
        StatementUse s(statement(m_readRange, "SELECT id, kind, size, data FROM elements WHERE id BETWEEN ?1 AND ?2"));
        s->bind(1, low);
        s->bind(2, high);
        while (next < rows && s->step()) {
            const int64_t id = s->integer(0);
            for (; next < rows && ids[rowAt(next)] < id; ++next)
                each(rowAt(next), nullptr, 0);
            if (next == rows || ids[rowAt(next)] != id)
                continue;
            kind = int32_t(s->integer(1));
            bytes.resize(0);
            bytes.append(s->blob(3), qsizetype(s->bytes(3)));
            const bool whole = s->integer(2) == bytes.size();
            for (; next < rows && ids[rowAt(next)] == id; ++next) {
                if (whole)
                    each(rowAt(next), &bytes, kind);
                else
                    apart.push_back(rowAt(next));
            }
        }
    }
    for (; next < rows; ++next)
        each(rowAt(next), nullptr, 0);
    for (const int32_t row : apart) {
        const bool found = readElement(ids[row], bytes, &kind);
        each(row, found ? &bytes : nullptr, kind);
    }
}

void EngineFile::deleteChunks(int32_t id)
{
    Statement& s = statement(m_deleteChunks, "DELETE FROM file_chunks WHERE element=?1");
    s.bind(1, id);
    s.run();
}

int32_t EngineFile::elementKind(int32_t id)
{
    StatementUse s(statement(m_kind, "SELECT kind FROM elements WHERE id=?1"));
    s->bind(1, id);
    return s->step() ? int32_t(s->integer(0)) : 0;
}

ElementLayout EngineFile::elementLayout(int32_t id)
{
    ElementLayout layout;
    {
        StatementUse s(statement(m_layoutLive, "SELECT size FROM elements WHERE id=?1"));
        s->bind(1, id);
        if (s->step()) {
            layout.size = s->integer(0);
            layout.live = true;
            return layout;
        }
    }
    if (m_layout >= 2) {
        StatementUse s(statement(m_layoutFreed, "SELECT size FROM free_slots WHERE id=?1"));
        s->bind(1, id);
        if (s->step()) {
            layout.size = s->integer(0);
            layout.freed = true;
        }
    }
    return layout;
}

int32_t EngineFile::highestId()
{
    StatementUse s(statement(m_highest, "SELECT seq FROM sqlite_sequence WHERE name='elements'"));
    const int64_t count = s->step() ? s->integer(0) : 0;
    return int32_t(m_countAhead ? std::min(count, m_lastId) : count);
}

int64_t EngineFile::fileSize()
{
    int64_t pages = 0, pageSize = 0;
    queryInteger(m_db, "PRAGMA page_count", pages);
    queryInteger(m_db, "PRAGMA page_size", pageSize);
    return pages * pageSize;
}

int64_t EngineFile::changeCount() const { return sqlite3_total_changes64(m_db); }

int32_t EngineFile::storeFile(int32_t id, const QString& sourcePath)
{
    requireWritable();
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        raise(QStringLiteral("cannot read ") + sourcePath + QStringLiteral(": ") + source.errorString());
    const int64_t size = source.size();
    const int depth = beginBatch();
    try {
        if (id <= 0) {
            id = insertElement(storedFileKind, nullptr, 0);
        } else {
            if (!updateElement(id, storedFileKind, nullptr, 0))
                raise(QStringLiteral("no element %1").arg(id));
        }
        Statement sizeUpdate(m_db, "UPDATE elements SET size=?2 WHERE id=?1");
        sizeUpdate.bind(1, id);
        sizeUpdate.bind(2, size);
        sizeUpdate.run();
        Statement& chunk = statement(m_insertChunk, "INSERT INTO file_chunks(element, seq, bytes) VALUES(?1, ?2, ?3)");
        QByteArray buffer;
        int64_t stored = 0;
        for (int64_t seq = 0; stored < size; ++seq) {
            buffer = source.read(chunkSize);
            if (buffer.isEmpty())
                raise(QStringLiteral("cannot read ") + sourcePath + QStringLiteral(": ") + source.errorString());
            chunk.bind(1, id);
            chunk.bind(2, seq);
            chunk.bindBlob(3, buffer.constData(), buffer.size());
            chunk.run();
            stored += buffer.size();
        }
        if (stored != size)
            raise(QStringLiteral("the file changed while it was stored: ") + sourcePath);
        endBatch(depth, true);
        return id;
    } catch (const EngineError&) {
        endBatch(depth, false);
        throw;
    }
}

bool EngineFile::extractFile(int32_t id, const QString& targetPath)
{
    // A stored file written over the database file itself would put it in the database's place.
    const QFileInfo place(targetPath);
    const QFileInfo self(m_path);
    if (place.absoluteFilePath() == self.absoluteFilePath()
        || (place.exists() && place.canonicalFilePath() == self.canonicalFilePath()))
        raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": it is the open database"));
    int64_t size = 0;
    bool chunked = false;
    bool created = false;
    WholeFile target(targetPath);
    // A copy not completed leaves the target as it was, and no file made for it.
    const auto fail = [&](const QString& message) {
        target.cancel();
        if (created)
            QFile::remove(targetPath);
        raise(message);
    };
    const auto put = [&](const char* bytes, int64_t count) {
        if (!target.write(bytes, count))
            fail(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
    };
    {
        StatementUse s(statement(m_read, "SELECT kind, size, data FROM elements WHERE id=?1"));
        s->bind(1, id);
        if (!s->step())
            return false;
        chunked = s->integer(0) == storedFileKind;
        size = s->integer(1);
        // A stored file saved out is no more readable than the database it came from.
        const QString unprotected = prepareFileLike(targetPath, m_path, &created);
        if (!unprotected.isEmpty())
            raise(unprotected);
        if (!target.open())
            fail(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
        put(s->blob(2), s->bytes(2));
    }
    if (chunked) {
        StatementUse c(statement(m_readChunks, "SELECT bytes FROM file_chunks WHERE element=?1 ORDER BY seq"));
        c->bind(1, id);
        while (c->step())
            put(c->blob(0), c->bytes(0));
    }
    if (target.size() != size)
        fail(QStringLiteral("element %1 is damaged: %2 of %3 bytes").arg(id).arg(target.size()).arg(size));
    if (!target.commit())
        fail(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
    return true;
}

EngineFile::Savepoint& EngineFile::savepoint(int depth)
{
    if (m_savepoints.size() <= size_t(depth))
        m_savepoints.resize(size_t(depth) + 1);
    Savepoint& s = m_savepoints[size_t(depth)];
    if (!s.open.prepared()) {
        const QByteArray name = "b" + QByteArray::number(depth);
        s.open = Statement(m_db, QByteArray("SAVEPOINT " + name).constData());
        s.release = Statement(m_db, QByteArray("RELEASE " + name).constData());
        s.undo = Statement(m_db, QByteArray("ROLLBACK TO " + name).constData());
    }
    return s;
}

int EngineFile::beginBatch()
{
    requireWritable();
    if (m_batchDepth == 0) {
        statement(m_begin, "BEGIN IMMEDIATE").run();
        m_keptAtBegin = m_keptId;
    } else {
        savepoint(m_batchDepth).open.run();
    }
    return ++m_batchDepth;
}

void EngineFile::endBatch(int depth, bool commit)
{
    // A batch ends only once, innermost first; an outer end also ends what is left inside.
    while (m_batchDepth >= depth && m_batchDepth > 0) {
        const bool own = m_batchDepth == depth;
        --m_batchDepth;
        if (m_batchDepth == 0) {
            if (commit && own) {
                try {
                    keepReservedIds();
                    statement(m_commit, "COMMIT").run();
                } catch (const EngineError&) {
                    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                    m_ahead.clear();
                    m_keptId = m_keptAtBegin; // the count kept in the batch went with it
                    m_countAhead = false;
                    throw;
                }
            } else {
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                m_ahead.clear();
                m_keptId = m_keptAtBegin;
                m_countAhead = false;
            }
        } else if (commit && own) {
            savepoint(m_batchDepth).release.run();
        } else {
            // Undone as far as it goes: a failure here leaves the outer batch to end it. The
            // count of ids may have gone back with it: the outer commit keeps it again.
            m_keptId = m_keptAtBegin;
            m_ahead.clear();
            try {
                Savepoint& s = savepoint(m_batchDepth);
                s.undo.run();
                s.release.run();
            } catch (const EngineError&) {
            }
        }
    }
}

} // namespace korva::engine
