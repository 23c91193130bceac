#include "platform/engine/GatheredWritesVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace korva::engine {

namespace {

// What a file gathers before it is handed to the system. SQLite's own layer writes at most
// 128 KiB less a byte at a time (it cuts longer writes short, which then fail as a full disk).
constexpr int gatherBytes = 64 * 1024;
// A block read ahead, and how far before the page asked for it starts: the pages of a table are
// mostly in file order, with one or two a few pages back.
constexpr int aheadBytes = 256 * 1024;
constexpr int aheadBehind = 16 * 1024;

// A database file or its rollback journal: ours in front, SQLite's own file behind it in the same
// allocation.
struct Gathering {
    sqlite3_file file; // its methods are gatheringMethods
    sqlite3_file* own;
    char* gathered; // gatherBytes long once anything was gathered
    sqlite3_int64 start; // where the gathered bytes go
    int length;
    bool headerThrough; // a journal: a write at its start goes through at once
    bool readingAhead;  // readAheadFileControl is on
    char* ahead;        // aheadBytes long once a block was read
    sqlite3_int64 aheadStart; // where the block read ahead starts in the file
    int aheadLength;    // 0: no block
    sqlite3_int64 lastRead; // where the read before started
};
constexpr int ownOffset = int((sizeof(Gathering) + 7) & ~size_t(7));

sqlite3_vfs* sqliteVfs(sqlite3_vfs* vfs)
{
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}
Gathering* gathering(sqlite3_file* file)
{
    return reinterpret_cast<Gathering*>(file);
}
const sqlite3_io_methods& own(const Gathering* j)
{
    return *j->own->pMethods;
}

int writeOut(Gathering* j)
{
    if (j->length == 0)
        return SQLITE_OK;
    const int length = j->length;
    j->length = 0;
    return own(j).xWrite(j->own, j->gathered, length, j->start);
}

void dropAhead(Gathering* j)
{
    j->aheadLength = 0;
}

void stopReadingAhead(Gathering* j)
{
    j->readingAhead = false;
    dropAhead(j);
    sqlite3_free(j->ahead);
    j->ahead = nullptr;
}

int gatheringClose(sqlite3_file* file)
{
    Gathering* j = gathering(file);
    const int written = writeOut(j);
    stopReadingAhead(j);
    const int closed = own(j).xClose(j->own);
    sqlite3_free(j->gathered);
    j->gathered = nullptr;
    return written != SQLITE_OK ? written : closed;
}

// Reads the block that holds [offset, offset + amount) when the file has it whole; false leaves
// the read to SQLite's own layer (a read past the end, no memory, a failed read).
bool readBlock(Gathering* j, int amount, sqlite3_int64 offset)
{
    sqlite3_int64 size = 0;
    if (amount > aheadBytes - aheadBehind || own(j).xFileSize(j->own, &size) != SQLITE_OK)
        return false;
    const sqlite3_int64 start = offset > aheadBehind ? offset - aheadBehind : 0;
    const int length = int(std::min<sqlite3_int64>(aheadBytes, size - start));
    if (offset + amount > start + length)
        return false;
    if (!j->ahead)
        j->ahead = static_cast<char*>(sqlite3_malloc(aheadBytes));
    if (!j->ahead || own(j).xRead(j->own, j->ahead, length, start) != SQLITE_OK)
        return false;
    j->aheadStart = start;
    j->aheadLength = length;
    return true;
}

int gatheringRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    Gathering* j = gathering(file);
    if (const int rc = writeOut(j); rc != SQLITE_OK)
        return rc;
    if (j->readingAhead) {
        // A read far from the one before reads its page alone: only a pass that goes on through
        // the file reads blocks.
        const bool held = offset >= j->aheadStart && offset + amount <= j->aheadStart + j->aheadLength;
        const bool near = offset >= j->lastRead - aheadBehind && offset < j->lastRead + aheadBytes;
        j->lastRead = offset;
        if (held || (near && readBlock(j, amount, offset))) {
            std::memcpy(data, j->ahead + (offset - j->aheadStart), size_t(amount));
            return SQLITE_OK;
        }
        dropAhead(j);
    }
    return own(j).xRead(j->own, data, amount, offset);
}

int gatheringWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    Gathering* j = gathering(file);
    dropAhead(j);
    if (j->length > 0 && offset == j->start + j->length && amount <= gatherBytes - j->length) {
        std::memcpy(j->gathered + j->length, data, size_t(amount));
        j->length += amount;
        return SQLITE_OK;
    }
    if (const int rc = writeOut(j); rc != SQLITE_OK)
        return rc;
    if ((offset == 0 && j->headerThrough) || amount >= gatherBytes)
        return own(j).xWrite(j->own, data, amount, offset);
    if (!j->gathered) {
        j->gathered = static_cast<char*>(sqlite3_malloc(gatherBytes));
        if (!j->gathered)
            return own(j).xWrite(j->own, data, amount, offset);
    }
    std::memcpy(j->gathered, data, size_t(amount));
    j->start = offset;
    j->length = amount;
    return SQLITE_OK;
}

int gatheringTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    Gathering* j = gathering(file);
    dropAhead(j);
    const int rc = writeOut(j);
    return rc != SQLITE_OK ? rc : own(j).xTruncate(j->own, size);
}

int gatheringSync(sqlite3_file* file, int flags)
{
    Gathering* j = gathering(file);
    const int rc = writeOut(j);
    return rc != SQLITE_OK ? rc : own(j).xSync(j->own, flags);
}

int gatheringFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    Gathering* j = gathering(file);
    const int rc = writeOut(j);
    return rc != SQLITE_OK ? rc : own(j).xFileSize(j->own, size);
}

// Another process may change the file while this one holds no lock.
int gatheringLock(sqlite3_file* file, int level)
{
    dropAhead(gathering(file));
    return own(gathering(file)).xLock(gathering(file)->own, level);
}
int gatheringUnlock(sqlite3_file* file, int level)
{
    Gathering* j = gathering(file);
    dropAhead(j);
    const int rc = writeOut(j);
    return rc != SQLITE_OK ? rc : own(j).xUnlock(j->own, level);
}
int gatheringCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return own(gathering(file)).xCheckReservedLock(gathering(file)->own, reserved);
}

int gatheringFileControl(sqlite3_file* file, int op, void* argument)
{
    Gathering* j = gathering(file);
    if (op == readAheadFileControl) {
        if (*static_cast<const int*>(argument) != 0)
            j->readingAhead = true;
        else
            stopReadingAhead(j);
        return SQLITE_OK;
    }
    const int rc = writeOut(j);
    return rc != SQLITE_OK ? rc : own(j).xFileControl(j->own, op, argument);
}

int gatheringSectorSize(sqlite3_file* file)
{
    return own(gathering(file)).xSectorSize(gathering(file)->own);
}
int gatheringDeviceCharacteristics(sqlite3_file* file)
{
    return own(gathering(file)).xDeviceCharacteristics(gathering(file)->own);
}

// The shared memory of a file in WAL mode (one is turned back when it opens) and mapped reads
// go to SQLite's own file; a mapped read sees what was gathered.
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    const Gathering* j = gathering(file);
    return own(j).iVersion >= 2 ? own(j).xShmMap(j->own, region, size, extend, memory) : SQLITE_IOERR_SHMMAP;
}
int shmLock(sqlite3_file* file, int offset, int count, int flags)
{
    const Gathering* j = gathering(file);
    return own(j).iVersion >= 2 ? own(j).xShmLock(j->own, offset, count, flags) : SQLITE_IOERR_SHMLOCK;
}
void shmBarrier(sqlite3_file* file)
{
    const Gathering* j = gathering(file);
    if (own(j).iVersion >= 2)
        own(j).xShmBarrier(j->own);
}
int shmUnmap(sqlite3_file* file, int deleteFlag)
{
    const Gathering* j = gathering(file);
    return own(j).iVersion >= 2 ? own(j).xShmUnmap(j->own, deleteFlag) : SQLITE_OK;
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    Gathering* j = gathering(file);
    *pages = nullptr;
    if (own(j).iVersion < 3)
        return SQLITE_OK;
    const int rc = writeOut(j);
    return rc != SQLITE_OK ? rc : own(j).xFetch(j->own, offset, amount, pages);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages)
{
    const Gathering* j = gathering(file);
    return own(j).iVersion >= 3 ? own(j).xUnfetch(j->own, offset, pages) : SQLITE_OK;
}

const sqlite3_io_methods gatheringMethods = { 3, gatheringClose, gatheringRead, gatheringWrite,
    gatheringTruncate, gatheringSync, gatheringFileSize, gatheringLock, gatheringUnlock,
    gatheringCheckReservedLock, gatheringFileControl, gatheringSectorSize, gatheringDeviceCharacteristics,
    shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch };

int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* sqlite = sqliteVfs(vfs);
    // Any other file is SQLite's own file, in the room given.
    if (!(flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)))
        return sqlite->xOpen(sqlite, name, file, flags, outFlags);
    Gathering* j = gathering(file);
    j->own = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + ownOffset);
    j->own->pMethods = nullptr;
    j->gathered = nullptr;
    j->start = 0;
    j->length = 0;
    j->headerThrough = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    j->readingAhead = false;
    j->ahead = nullptr;
    j->aheadStart = 0;
    j->aheadLength = 0;
    j->lastRead = 0;
    const int rc = sqlite->xOpen(sqlite, name, j->own, flags, outFlags);
    // A file SQLite's layer left open is closed through ours, whatever the open answered.
    file->pMethods = j->own->pMethods ? &gatheringMethods : nullptr;
    return rc;
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncFolder)
{
    return sqliteVfs(vfs)->xDelete(sqliteVfs(vfs), name, syncFolder);
}
int accessFile(sqlite3_vfs* vfs, const char* name, int flags, int* result)
{
    return sqliteVfs(vfs)->xAccess(sqliteVfs(vfs), name, flags, result);
}
int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return sqliteVfs(vfs)->xFullPathname(sqliteVfs(vfs), name, size, out);
}
void* dlOpen(sqlite3_vfs* vfs, const char* name)
{
    return sqliteVfs(vfs)->xDlOpen(sqliteVfs(vfs), name);
}
void dlError(sqlite3_vfs* vfs, int size, char* out)
{
    sqliteVfs(vfs)->xDlError(sqliteVfs(vfs), size, out);
}
void (*dlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void)
{
    return sqliteVfs(vfs)->xDlSym(sqliteVfs(vfs), library, symbol);
}
void dlClose(sqlite3_vfs* vfs, void* library)
{
    sqliteVfs(vfs)->xDlClose(sqliteVfs(vfs), library);
}
int randomness(sqlite3_vfs* vfs, int size, char* out)
{
    return sqliteVfs(vfs)->xRandomness(sqliteVfs(vfs), size, out);
}
int sleepFor(sqlite3_vfs* vfs, int microseconds)
{
    return sqliteVfs(vfs)->xSleep(sqliteVfs(vfs), microseconds);
}
int currentTime(sqlite3_vfs* vfs, double* now)
{
    return sqliteVfs(vfs)->xCurrentTime(sqliteVfs(vfs), now);
}
int systemError(sqlite3_vfs* vfs, int size, char* out)
{
    return sqliteVfs(vfs)->xGetLastError(sqliteVfs(vfs), size, out);
}
int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now)
{
    return sqliteVfs(vfs)->xCurrentTimeInt64(sqliteVfs(vfs), now);
}

const char* registerVfs()
{
    sqlite3_vfs* sqlite = sqlite3_vfs_find(nullptr);
    if (!sqlite || sqlite->iVersion < 2 || !sqlite->xCurrentTimeInt64)
        return nullptr; // SQLite's own layer alone
    static sqlite3_vfs vfs {};
    vfs.iVersion = 2;
    vfs.szOsFile = ownOffset + sqlite->szOsFile;
    vfs.mxPathname = sqlite->mxPathname;
    vfs.zName = "korva-gathered-writes";
    vfs.pAppData = sqlite;
    vfs.xOpen = openFile;
    vfs.xDelete = deleteFile;
    vfs.xAccess = accessFile;
    vfs.xFullPathname = fullPathname;
    vfs.xDlOpen = dlOpen;
    vfs.xDlError = dlError;
    vfs.xDlSym = dlSym;
    vfs.xDlClose = dlClose;
    vfs.xRandomness = randomness;
    vfs.xSleep = sleepFor;
    vfs.xCurrentTime = currentTime;
    vfs.xGetLastError = systemError;
    vfs.xCurrentTimeInt64 = currentTimeInt64;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
}

} // namespace

const char* gatheredWritesVfsName()
{
    static const char* const name = registerVfs();
    return name;
}

} // namespace korva::engine
