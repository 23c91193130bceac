// One open database file: its SQLite connection, cached statements and the element table.
#pragma once

#include "platform/engine/ElementReadAhead.h"
#include "platform/engine/NewElement.h"
#include "platform/engine/Statement.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace korva::engine {

// Layout versions of our files. Layout 1 kept no record of deleted elements; layout 2 adds
// the free_slots table that the statistics read. ffConvertToV9 brings an older file up.
constexpr int64_t currentLayout = 2;
constexpr int64_t oldestLayout = 1;

struct ElementLayout {
    int64_t size = 0;
    bool live = false;
    bool freed = false; // a deleted element's slot
};

class EngineFile {
public:
    // Opens path exclusively; status is one of OpenStatus. file is set unless CannotOpen,
    // UnknownFormat or InUse.
    struct Opened {
        int32_t status = 0;
        std::unique_ptr<EngineFile> file;
        QString error;
    };
    static Opened open(const QString& path);
    // Writes a new empty file at path (replacing one there), not opened. Given a modeOf, the
    // new file has the permissions of that file from its first byte on.
    static void create(const QString& path, const QString& modeOf = {});
    // Upgrades a closed file of an older layout in place.
    static void upgrade(const QString& path);

    ~EngineFile();
    EngineFile(const EngineFile&) = delete;
    EngineFile& operator=(const EngineFile&) = delete;

    const QString& path() const { return m_path; }
    uint64_t serial() const { return m_serial; }
    int64_t layout() const { return m_layout; }
    bool writable() const { return m_layout == currentLayout; }
    sqlite3* db() const { return m_db; }
    // While on, the file reads its pages in blocks of many (see GatheredWritesVfs.h): for a pass
    // over much of the file in file order.
    void readInBlocks(bool on);
    // While on, the page cache of a file of many cache sizes is small: a pass reads each page
    // once, and the cache's full size would only take fresh memory while the pass drops what the
    // cache held before anyway. A smaller file keeps its cache, which may hold it whole.
    void cacheForPass(bool on);
    // Marks the file closed properly and closes it.
    void closeCleanly();

    std::array<int32_t, 4> headBytes();
    void setHeadBytes(const std::array<int32_t, 4>& bytes);

    // An id for a new element, never given before in this file: ids come from our own counter,
    // started at the highest id the file ever gave. The file is ours alone while open (it is
    // locked exclusively), and writing an element at an id moves the file's own count past it,
    // so an id is handed out once even when its element is written later, in one statement
    // with its content. The count of ids handed out is kept in the file with every write that
    // could name one (alone, or at the commit of the batch it was handed out in), so an id
    // handed out but never written stays taken after a reopen too.
    [[nodiscard]] int32_t reserveId();
    [[nodiscard]] int32_t insertElement(int32_t kind, const char* data, int64_t size);
    // Writes a new element at id, an id reserveId handed out; written again, the content is replaced.
    void insertElementAt(int32_t id, int32_t kind, const char* data, int64_t size);
    // Writes new elements at ids reserveId handed out, in one statement: all or none.
    void insertElementsAt(const std::vector<NewElement>& elements);
    [[nodiscard]] bool updateElement(int32_t id, int32_t kind, const char* data, int64_t size);
    // The same with the content's last tailSize bytes taken from tail and written from where
    // they lie, without a copy of the whole content first, into SQLite's row or ours: for a tail
    // of writtenApartFrom bytes or more, below which putting the pieces together costs less
    // than opening the row for a second write.
    [[nodiscard]] bool updateElementApart(int32_t id, int32_t kind, const char* data, int64_t size, const char* tail,
                                          int64_t tailSize);
    static constexpr int64_t writtenApartFrom = 64 * 1024;
    [[nodiscard]] bool deleteElement(int32_t id);
    [[nodiscard]] int32_t cloneElement(int32_t id);
    // The whole content of element id into out; false when there is none.
    [[nodiscard]] bool readElement(int32_t id, QByteArray& out, int32_t* kind = nullptr);
    // Reads the elements of ids[0..count-1], calling each(row, bytes, kind) once for every row
    // (bytes null when there is no such element). Many ids close together are read in one pass
    // over the file in id order, few or scattered ones one by one.
    void readElements(const int32_t* ids, int32_t count,
                      const std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>& each);
    int32_t elementKind(int32_t id);
    ElementLayout elementLayout(int32_t id);
    // The highest id the file gave; in a batch that moved the file's count ahead, the last id
    // handed out.
    int32_t highestId();
    // The next id to hand out, counted on from the highest the file ever gave.
    int32_t nextId();
    // Moves the file's own count of ids up to the last one handed out.
    void keepReservedIds();
    int64_t fileSize();
    // The rows written through this connection since the file was opened.
    int64_t changeCount() const;

    // Stores the file at sourcePath as element id (0: a new element); answers its id.
    [[nodiscard]] int32_t storeFile(int32_t id, const QString& sourcePath);
    // Writes element id to targetPath; false when there is no such element or writing failed.
    [[nodiscard]] bool extractFile(int32_t id, const QString& targetPath);

    // Nested transactions: answers the new depth.
    int beginBatch();
    void endBatch(int depth, bool commit);
    int batchDepth() const { return m_batchDepth; }

private:
    EngineFile(sqlite3* db, const QString& path, int64_t layout);
    void requireWritable() const;
    Statement& statement(Statement& slot, const char* sql);
    void deleteChunks(int32_t id);
    // Runs update, an UPDATE of element id whose content it binds itself, with the kind and
    // size; false when there is no such element.
    bool replaceRow(Statement& update, int32_t id, int32_t kind, int64_t size);
    // Writes the pieces one after the other into element id's content from its start; the row
    // holds room for them.
    void writeIntoRow(int32_t id, std::initializer_list<std::pair<const char*, int64_t>> pieces);
    // Moves the file's count of ids up to to (never down), starting it in a file without one.
    void raiseCount(int64_t to);
    // Before an element is written at an id handed out: raises for any other id, and drops what
    // was read ahead for it.
    void takeHandedOutId(int32_t id);
    void moveCountPast(int32_t id);
    // Serves a read from the elements read ahead, reading ahead first when the read continues a
    // run in id order; false when the element is to be read by itself.
    bool readAheadServes(int32_t id, QByteArray& out, int32_t& kind);

    // The statements that open, keep and undo the savepoint of a nested batch, prepared once
    // for each depth: a record's save opens one, and parsing them anew took a tenth of it.
    struct Savepoint {
        Statement open, release, undo;
    };
    Savepoint& savepoint(int depth);

    sqlite3* m_db = nullptr;
    QString m_path;
    uint64_t m_serial = 0;
    int64_t m_layout = 0;
    int m_batchDepth = 0;
    int64_t m_lastId = 0; // the last id reserveId handed out; 0 before the first
    int64_t m_keptId = 0; // the file's own count as this connection kept it (in a batch, maybe past m_lastId)
    int64_t m_keptAtBegin = 0; // m_keptId when the outermost batch began
    bool m_countAhead = false; // the batch moved the file's count past m_lastId
    bool m_passCache = false;  // the page cache is small for a pass (cacheForPass)

    Statement m_insert, m_update, m_updateZeros, m_delete, m_clone, m_cloneChunks, m_read, m_readChunks, m_chunkBytes,
        m_kind, m_layoutLive, m_layoutFreed, m_highest, m_insertChunk, m_deleteChunks, m_head, m_setHead,
        m_readRange, m_readAhead, m_begin, m_commit, m_keepIds, m_keepFirstId, m_setCount;
    Statement m_insertMany; // the insert of m_insertManyCount elements
    size_t m_insertManyCount = 0;
    std::vector<Savepoint> m_savepoints;
    ElementReadAhead m_ahead;
};

} // namespace korva::engine
