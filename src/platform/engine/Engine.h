// The storage engine: one database file of numbered elements, each a run of bytes that
// begins with its kind tag, moved field by field through a typed cursor.
//
// The calls keep the names and the by-reference outputs the store is written against. They
// act on the one current file (made current by ffCreate or ffOpen). No call throws: failures
// come back through the outputs described here, and lastError() says what went wrong.
#pragma once

#include "platform/engine/NewElement.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korva {
struct CompiledRuleSet;
}

namespace korva::engine {

// Open status answered by ffOpen.
namespace OpenStatus {
constexpr int32_t Opened = 1;
constexpr int32_t CannotOpen = 2;    // missing, unreadable, damaged or held by another program
constexpr int32_t UnknownFormat = 3; // not a database file of ours (or of a newer layout)
constexpr int32_t OlderLayout = 4;   // ours, of an older layout: convert it with ffConvertToV9
constexpr int32_t NotClosed = 5;     // opened; the last session did not close it
constexpr int32_t InUse = 6;         // open in another copy of the program (or session), which locks it
} // namespace OpenStatus

// Answers of ffReadRecBegin.
namespace RecordRead {
constexpr int32_t Missing = 0;
constexpr int32_t Refused = 1;
constexpr int32_t Readable = 2;
} // namespace RecordRead

// Results of the whole-file operations (ffProMakeCopy, ffProDefragment2, ffConvertToV9).
namespace CopyResult {
constexpr int32_t Complete = 0;
constexpr int32_t Failed = 1;
constexpr int32_t Stopped = 2;
} // namespace CopyResult

// Kind tag the engine gives stored files.
constexpr int32_t storedFileKind = 0x50000001;

// What went wrong inside one element read or write (see ffReadElEnd).
enum class StreamError { None, NoElement, PastEnd, WriteFailed };

// Progress of a whole-file operation: percent 0..100; setting control to 1 asks to stop.
using Progress = std::function<void(int32_t& control, int32_t& percent)>;

// --- Sessions ---------------------------------------------------------------------------
// What the calls act on: the current file and its begun reads and writes. The engine keeps a
// session of its own; whoever holds the open database elsewhere makes its own session current.
// Moving a session into another drops the other's file without a clean close.
class Session {
public:
    struct State;
    Session();
    ~Session(); // the engine's own session is current again if this one was
    Session(Session&& other) noexcept;
    Session& operator=(Session&& other) noexcept;
    // The calls act on this session from now on.
    void makeCurrent();
    State& state() { return *m_state; }

private:
    std::unique_ptr<State> m_state;
};

// --- The file ---------------------------------------------------------------------------
// A new empty file at path (an existing file there is replaced), made current.
void ffCreate(QString& path);
// Opens path and makes it current; status is one of OpenStatus. out1 gives the file's
// layout version, out2 its highest element id (0 when not opened).
void ffOpen(QString& path, int32_t& out1, int32_t& out2, int32_t& status);
// Closes the current file cleanly (a later open answers no NotClosed).
void ffClose();
bool isFileOpen();
QString currentFilePath();

void ffReadHeadBytes(int32_t& b0, int32_t& b1, int32_t& b2, int32_t& b3);
void ffWriteHeadBytes(int32_t b0, int32_t b1, int32_t b2, int32_t b3);

// --- Elements ---------------------------------------------------------------------------
// The bytes written between the begin and the end become a new element; in a new file the
// first five get the ids 1 to 5. Ids are never given twice, even after a delete.
void ffCreateElBegin();
void ffCreateElEnd(int32_t& id); // 0 when it could not be stored
// An id for a new element whose bytes come later, never given twice (0 when the file takes no
// writes); ffCreateElAt then writes the element in one statement, where an empty element and
// its update would take two.
[[nodiscard]] int32_t ffReserveElId();
// head followed by rest become the new element id, an id ffReserveElId gave: an element held in
// two pieces (its kind and the rest) is written without putting it together first. False when
// it could not be stored.
[[nodiscard]] bool ffCreateElAt(int32_t id, QByteArrayView head, QByteArrayView rest = {});
// Writes new elements in one statement, which costs far less a row than one each: every one
// of them, or none when false.
[[nodiscard]] bool ffCreateElsAt(const std::vector<NewElement>& elements);
// The bytes written between become the whole content of element id. False when there is
// no such element (a deleted id is never brought back) or the write failed.
void ffUpdateElBegin();
[[nodiscard]] bool ffUpdateElEnd(int32_t id);
// The same with tailSize bytes from tail after the bytes written, written from where they lie
// (a folder's list of a million record ids is not copied into the element first).
[[nodiscard]] bool ffUpdateElEndWith(int32_t id, const char* tail, int64_t tailSize);
// The same for head followed by rest, as ffCreateElAt takes them.
[[nodiscard]] bool ffUpdateElAt(int32_t id, QByteArrayView head, QByteArrayView rest = {});
[[nodiscard]] bool ffDeleteEl(int32_t id);
void ffCloneEl(int32_t id, int32_t& newId); // newId 0 when id names no element

// Opens element id for reading; result 1 readable, 0 not.
void ffReadElBegin(int32_t id, int32_t& result);
// Opens a record for reading when the user may read it (see docs/design.md for the rule);
// result is one of RecordRead. Group and user 0 stand for full rights.
void ffReadRecBegin(int32_t recordId, int32_t& result, int32_t groupId, int32_t userId);
// The records about to be read with ffReadRecBegin, in this order: a client of a sharing server
// fetches them in batches as it comes to them (each still checked by the server), asking for the
// next batch while the reads go through one; a local read needs no such plan. A later plan
// replaces it (a batch asked for ahead stays when the new plan begins with it).
void ffReadAhead(const int32_t* ids, int32_t count);
// While on, the open file keeps few pages cached, for a pass that reads many elements once each
// (a walk over many folders); off again at the pass's end. Nothing on a client of a sharing
// server or without a file.
void ffReadOnce(bool on);
// Whether the current session reads a sharing server's database, where a plan saves requests.
bool ffReadsRemotely();
// Planned records a client fetches in one request at most.
inline constexpr int32_t readAheadBatch = 1024;
// Ends the innermost read; answers whether anything went wrong while it was open.
[[nodiscard]] StreamError ffReadElEnd();

// --- The typed cursor: acts on the innermost begun read or write -------------------------
// Reads past the end of an element give zeros and mark the read (streamError, ffReadElEnd).
void ffIn2(int16_t& value);
void ffOut2(int16_t value);
void ffIn4(int32_t& value);
void ffOut4(int32_t value); // during a read it skips 4 bytes
void ffInArr(int32_t* first, int32_t byteCount);
void ffOutArr(const int32_t* first, int32_t byteCount);
void xffInS(char* buffer, int32_t byteCount);
// The next byteCount bytes of the innermost open read, in place (valid until that read ends):
// nullptr past its end (the read is then marked) or without one.
const char* xffInView(int32_t byteCount);
void xffOutS(const char* buffer, int32_t byteCount);
// Room for byteCount more bytes (zeros until filled) at the end of the element being written,
// for a writer that lays out its bytes in place: where they go, valid until the next write.
// nullptr when no element is being written.
char* xffOutRoom(int32_t byteCount);
StreamError streamError(); // of the innermost open read or write
int32_t ffInLeft(); // bytes left to read in the innermost open read; 0 without one

// --- Queries ----------------------------------------------------------------------------
void ffProGetElType(int32_t id, int32_t& kind); // 0 for no element
// Slot id: size in bytes; second unused (0); free != 0 for the slot of a deleted element;
// freeKind always 0; allocated != 0 for a live or deleted element.
void ffProGetLayoutEl(int32_t id, int64_t& size, int32_t& second, int32_t& free, int32_t& freeKind,
                      int32_t& allocated);
void ffProGetElN(int32_t& n); // highest id ever given + 1
void ffProGetFileSize(int64_t& bytes);
// Tells a cache built from the current file whether the file changed under it: the stamp
// differs after every write to the file and between two files. Empty with no file of its own
// open (a client's file is the server's).
struct ContentStamp {
    uint64_t file = 0;
    int64_t changes = 0;
    bool operator==(const ContentStamp&) const = default;
};
ContentStamp ffContentStamp();
// The record's folder when the user may read it; 0 when missing, -1 when refused.
void ffProGetRecInfo(int32_t recordId, int32_t groupId, int32_t userId, int32_t& folderId);
// Kept for callers that set it; the file manages its own free space.
void ffSetMaxFreeSpaceAfterEl(int32_t bytes);
// The computer's IPv4 addresses joined by "|" (the loopback address when there is no other),
// at most 5,000 characters.
QString ffGetComputerIPs();

// --- Stored files -----------------------------------------------------------------------
void ffOutFile(int32_t& id, const QString& path); // new element from a disk file; id 0 on failure
[[nodiscard]] bool ffUpdateFile(int32_t id, const QString& path);
[[nodiscard]] bool ffInFile(int32_t id, const QString& path); // the element's bytes to a disk file
[[nodiscard]] QImage loadElementImage(int32_t id);               // a stored picture decoded; null when none

// --- Sorting ----------------------------------------------------------------------------
// sortText: "form;keys;" then per key "field;kind;descending;" (kind 1 number, 2 text, 3 date,
// 4 time).
// order[0..count-1] receives positions into ids in sorted order; ids stay as they are.
void ffSortRecs(const QString& sortText, const int32_t* ids, int32_t& count, int32_t* order);

// --- Record query ---------------------------------------------------------------------
// The records a query asks about and what they must meet.
struct RecordQuery {
    std::vector<int32_t> candidates; // the records of the searched folders, in their order
    int32_t formId = 0;              // only records of this form; 0 for records of every form
    int32_t groupId = 0;             // whose access applies; group and user 0 for full rights
    int32_t userId = 0;
    // The conditions. Every comparison member left in it must be decidable from stored values:
    // constant operands (kinds 1 and 2) and fields of the record read by their stored value
    // (kind 4); it is decided by the same comparison as the record-by-record test.
    const CompiledRuleSet* rules = nullptr;
};
// hits receives, in candidate order, the candidates that are records of the form, that the user
// may read (see docs/design.md) and that meet the rules; a candidate listed twice is answered
// twice. False, with no hits, when the query could not run (lastError() says why).
[[nodiscard]] bool ffQuery(const RecordQuery& query, std::vector<int32_t>& hits);

// --- Searching record bytes -------------------------------------------------------------
// ids receives the record elements other than exceptId whose stored bytes hold the bytes, in id
// order, found by one pass of the file's own search. False, with no ids, when the search could
// not run, and on a client of a sharing server, which cannot search the server's file
// (lastError() says why).
[[nodiscard]] bool ffRecordsHolding(QByteArrayView bytes, int32_t exceptId, std::vector<int32_t>& ids);

// --- Whole file -------------------------------------------------------------------------
// A copy of the open file at target, written under a temporary name and renamed when whole.
void ffProMakeCopy(const QString& target, const Progress& progress, int32_t& result);
// A compacted copy of the open file at target (best beside the file, so that replacing the
// file with it is a rename on one file system).
void ffProDefragment2(const QString& target, const Progress& progress, int32_t& result);
// The open file of an older layout converted into target.
void ffConvertToV9(QString& target, const Progress& progress, int32_t& result);
// Replaces the open file by a complete copy of it (compacted or repaired): the file as it was
// stays at keepOldAs. The file at the old path is open again afterwards, whatever the answer.
[[nodiscard]] bool replaceWithCompactCopy(const QString& copyPath, const QString& keepOldAs);

// --- Looking at the whole file ---------------------------------------------------------
// One slot of the file: a live element with its kind tag, or the slot of a deleted element.
struct ElementSlot {
    int32_t kind = 0;
    bool live = false;
    bool freed = false;
};
// The slots of the ids first..last, one entry each, read in one pass (empty on failure).
void ffProGetLayoutRange(int32_t first, int32_t last, std::vector<ElementSlot>& slots);
// Checks the closed file at path page by page: "" when it is whole and one of ours, else what
// is wrong with it.
[[nodiscard]] QString ffProCheckFile(const QString& path);

// What the last failing call said (for messages and logs).
QString lastError();

// Several element writes as one transaction: all of them are kept or none.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    [[nodiscard]] bool commit();
    // Undoes the batch's writes at once rather than at the end of its scope.
    void rollback();

private:
    uint64_t m_file = 0; // serial of the file it began on; 0 when inert
    int m_depth = 0;
};

} // namespace korva::engine
