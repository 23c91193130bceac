// The engine's calls over the current file: each catches the engine's one error type and
// answers through its outputs.
#include "platform/engine/Engine.h"

#include "platform/engine/ElementCursor.h"
#include "platform/engine/EngineFile.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/RemoteRead.h"
#include "platform/engine/WriteRefusal.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korva::engine {

// kindOf and the typed cursor calls copy stored bytes straight into integers with no swapping, so
// another byte order would misread kinds and values.
static_assert(std::endian::native == std::endian::little, "element bytes are little-endian and copied as they are");

struct Session::State {
    ~State();
    std::unique_ptr<EngineFile> file;
    // Begun reads and writes, innermost last; entries past depth keep their buffers for reuse.
    std::vector<ElementCursor> cursors;
    size_t depth = 0;
    QByteArray joined; // an element given in pieces, put together; kept for the next
    QString lastError;
};

namespace {

// The session object, not its state: whoever holds the open database may move another state
// into it (a second database opened for a while), and the calls follow the object.
Session* g_current = nullptr; // nullptr: the engine's own session
Session::State* g_scoped = nullptr; // a state served for a moment (StateScope); first when set

Session& ownSession()
{
    static Session session;
    return session;
}

// Resolved anew at each call: a scoped state wins, then the session made current, then the
// engine's own.
Session::State& current()
{
    if (g_scoped)
        return *g_scoped;
    return (g_current ? *g_current : ownSession()).state();
}

// Reuses the slot at depth when there is one. The reference points into a vector, so it holds only
// until the next push or pop.
ElementCursor& push(ElementCursor::Mode mode)
{
    Session::State& s = current();
    if (s.cursors.size() <= s.depth)
        s.cursors.emplace_back();
    ElementCursor& c = s.cursors[s.depth++];
    mode == ElementCursor::Mode::Read ? c.beginRead() : c.beginWrite();
    return c;
}

// The innermost begun cursor of the mode; nullptr when none is open.
ElementCursor* innermost(ElementCursor::Mode mode)
{
    Session::State& s = current();
    // Counts down from depth so that the unsigned index can stop at 0. Cursors of the other mode
    // are passed over: a write is found even while a read begun inside it is still open.
    for (size_t i = s.depth; i > 0; --i)
        if (s.cursors[i - 1].mode() == mode)
            return &s.cursors[i - 1];
    return nullptr;
}

// Looks at the last begun cursor whatever its mode, unlike innermost; the typed calls then test
// the mode themselves.
ElementCursor* top()
{
    Session::State& s = current();
    return s.depth ? &s.cursors[s.depth - 1] : nullptr;
}

// Removes the cursor from the stack, keeping its buffer for a later begin.
void pop(ElementCursor* c)
{
    Session::State& s = current();
    // Pointer arithmetic gives the index, so c must point into the current session's cursors.
    const size_t index = size_t(c - s.cursors.data());
    if (index + 1 == s.depth) { // the innermost: it stays where it is, past the depth
        --s.depth;
        return;
    }
    // An outer cursor ended before an inner one: with depth 3 and index 1, the inner cursor slides
    // down to index 1, depth becomes 2, and the ended one goes to the back with its buffer.
    ElementCursor kept = std::move(s.cursors[index]);
    s.cursors.erase(s.cursors.begin() + qsizetype(index));
    --s.depth;
    s.cursors.push_back(std::move(kept));
}

// Runs f and turns an EngineError into onFailure, leaving its message in the session current at
// that moment. Other exceptions pass through, and a success does not clear an earlier message.
template <class F>
auto guarded(F&& f, decltype(f()) onFailure) -> decltype(f())
{
    try {
        return f();
    } catch (const EngineError& e) {
        current().lastError = e.message;
        return onFailure;
    }
}

// A session reading a server's database writes nothing: its changes go to the server as messages.
const QString remoteRefusal = QStringLiteral("a client of a sharing server does not write the server's file");

// Raises instead of answering null, so callers run it inside guarded. The remote test comes first
// because such a session must not reach a local file even if it holds one.
EngineFile& file()
{
    if (remote::active())
        raise(remoteRefusal);
    if (!current().file)
        raise(QStringLiteral("no database file is open"));
    return *current().file;
}

struct WriteCount {
    int64_t counted = 0;
    int64_t refused = 0; // the first write refused; 0 none
    bool andLater = false;
};

// One count for the whole process, shared by all sessions.
WriteCount& writeCount()
{
    static WriteCount count;
    return count;
}

// Counts one write of the file and refuses it when asked to.
void countWrite()
{
    WriteCount& w = writeCount();
    ++w.counted;
    // The count was raised just before, so writes are numbered from 1 and a refused one counts
    // too. With refused at 3, write 3 fails and write 4 passes, unless andLater is set, when 4
    // fails as well.
    if (w.refused > 0 && (w.counted == w.refused || (w.andLater && w.counted > w.refused)))
        raise(QStringLiteral("database or disk is full"));
}

// The current file, for one write of it.
EngineFile& fileToWrite()
{
    // The file is looked up first, so a call with no file open raises without being counted as a
    // write.
    EngineFile& f = file();
    countWrite();
    return f;
}

void closeCurrent()
{
    // Drops reads and writes still begun, even when no file is open; their buffers stay for reuse.
    current().depth = 0;
    if (!current().file)
        return;
    // A clean close that fails leaves its message in lastError, and the file is let go all the
    // same.
    guarded([] { current().file->closeCleanly(); return true; }, false);
    current().file.reset();
}

} // namespace

EngineFile* currentFile() { return remote::active() ? nullptr : current().file.get(); }

Session::State* currentState() { return &current(); }

// Keeps the state scoped before, so that scopes can nest; they have to end in the reverse order of
// their beginning.
StateScope::StateScope(Session::State* state)
    : m_previous(g_scoped)
{
    g_scoped = state;
}

StateScope::~StateScope() { g_scoped = m_previous; }

void setLastError(const QString& text) { current().lastError = text; }

QString lastError() { return current().lastError; }

// --- Sessions -------------------------------------------------------------------------------

Session::Session()
    : m_state(std::make_unique<State>())
{
}

Session::~Session()
{
    if (g_current == this)
        g_current = nullptr;
}

Session::State::~State()
{
    // current() would otherwise go on answering a destroyed state; with the pointer cleared it
    // falls back to the session object.
    if (g_scoped == this)
        g_scoped = nullptr;
    forgetSessionState(this);
}

// Moving carries the state across but leaves g_current alone. The session moved from has no state,
// so it must not be used as the current one until another is moved into it.
Session::Session(Session&& other) noexcept = default;
Session& Session::operator=(Session&& other) noexcept = default;

// Keeps the object's address, so the calls follow whatever state is later moved into this session.
void Session::makeCurrent() { g_current = this; }

// --- The file -------------------------------------------------------------------------------

void ffCreate(QString& path)
{
    // The old file is closed before the new one is made, so a failure further down leaves the
    // session with no file open.
    closeCurrent();
    guarded(
        [&] {
            EngineFile::create(path);
            EngineFile::Opened opened = EngineFile::open(path);
            if (!opened.file)
                raise(opened.error);
            current().file = std::move(opened.file);
            return true;
        },
        false);
}

void ffOpen(QString& path, int32_t& out1, int32_t& out2, int32_t& status)
{
    // Closing comes first here too: a failed open does not bring the former file back.
    closeCurrent();
    EngineFile::Opened opened = EngineFile::open(path);
    status = opened.status;
    out1 = out2 = 0;
    if (!opened.file) {
        current().lastError = opened.error;
        return;
    }
    current().file = std::move(opened.file);
    out1 = int32_t(current().file->layout());
    // A failure to read the highest id gives 0 here, while the file stays open and status keeps
    // its answer.
    out2 = guarded([] { return current().file->highestId(); }, 0);
}

void ffClose() { closeCurrent(); }

// A session on a sharing server counts as open although it has no file of its own.
bool isFileOpen() { return remote::active() || current().file != nullptr; }

QString currentFilePath()
{
    if (remote::active())
        return remote::serverName();
    return current().file ? current().file->path() : QString();
}

void ffReadHeadBytes(int32_t& b0, int32_t& b1, int32_t& b2, int32_t& b3)
{
    const auto bytes = guarded([] { return remote::active() ? remote::headBytes() : file().headBytes(); },
                               std::array<int32_t, 4>{});
    b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
}

void ffWriteHeadBytes(int32_t b0, int32_t b1, int32_t b2, int32_t b3)
{
    guarded([&] { fileToWrite().setHeadBytes({b0, b1, b2, b3}); return true; }, false);
}

// --- Elements -------------------------------------------------------------------------------

void ffCreateElBegin() { push(ElementCursor::Mode::Write); }

void ffUpdateElBegin() { push(ElementCursor::Mode::Write); }

namespace {

// The kind of an element is its first four bytes; an element given in two pieces may begin
// with a short head.
int32_t kindOf(QByteArrayView head, QByteArrayView rest = {})
{
    if (head.size() + rest.size() < 4)
        return 0;
    char bytes[4];
    // With a head of one byte, the kind is that byte followed by the first three of rest.
    for (qsizetype i = 0; i < 4; ++i)
        bytes[i] = i < head.size() ? head[i] : rest[i - head.size()];
    int32_t kind = 0;
    std::memcpy(&kind, bytes, 4);
    return kind;
}

// head and rest put together, in the session's buffer; head itself when there is no rest.
QByteArrayView joined(QByteArrayView head, QByteArrayView rest)
{
    if (rest.isEmpty())
        return head;
    // The view answered points into this buffer, so it holds only until the next pieces are joined
    // in the same session.
    QByteArray& bytes = current().joined;
    bytes.resize(head.size() + rest.size());
    // An empty view may have a null pointer, which memcpy must not be given even for 0 bytes; rest
    // is known to hold something here.
    if (!head.isEmpty())
        std::memcpy(bytes.data(), head.data(), size_t(head.size()));
    std::memcpy(bytes.data() + head.size(), rest.data(), size_t(rest.size()));
    return bytes;
}

// Ends the innermost write, its bytes going to store(kind, bytes); false when no element was
// being written or storing failed.
template <class Store> bool endWrite(Store&& store)
{
    ElementCursor* c = innermost(ElementCursor::Mode::Write);
    if (!c) {
        current().lastError = QStringLiteral("no element is being written");
        return false;
    }
    const QByteArray& bytes = c->bytes();
    // bytes refers into the cursor, so the cursor is popped only after store has run. It is popped
    // after a failed store as well, or the begun write would stay on the stack.
    const bool done = guarded([&] { return store(kindOf(bytes), bytes); }, false);
    pop(c);
    return done;
}

} // namespace

void ffCreateElEnd(int32_t& id)
{
    // Set before anything can fail: when no write is open or the insert raises, the id stays 0.
    id = 0;
    endWrite([&](int32_t kind, const QByteArray& bytes) {
        id = fileToWrite().insertElement(kind, bytes.constData(), bytes.size());
        return true;
    });
}

int32_t ffReserveElId()
{
    // Goes through file() and not fileToWrite(), so reserving an id is not counted as a write.
    return guarded([] { return file().reserveId(); }, 0);
}

bool ffCreateElAt(int32_t id, QByteArrayView head, QByteArrayView rest)
{
    return guarded([&] {
        const QByteArrayView bytes = joined(head, rest);
        fileToWrite().insertElementAt(id, kindOf(bytes), bytes.data(), bytes.size());
        return true;
    }, false);
}

bool ffCreateElsAt(const std::vector<NewElement>& elements)
{
    // An empty list succeeds at once, even with no file open, and counts no write.
    return elements.empty() || guarded([&] {
        fileToWrite().insertElementsAt(elements);
        return true;
    }, false);
}

namespace {

// Element id becomes head followed by rest: a long rest is written into the row apart, a short
// one put together with head first.
void updateElement(int32_t id, QByteArrayView head, QByteArrayView rest)
{
    EngineFile& f = fileToWrite();
    // Worked out from both pieces before they are joined, because the branch that writes them
    // apart never has them in one buffer.
    const int32_t kind = kindOf(head, rest);
    bool found = false;
    if (rest.size() >= EngineFile::writtenApartFrom) {
        found = f.updateElementApart(id, kind, head.data(), head.size(), rest.data(), rest.size());
    } else {
        const QByteArrayView bytes = joined(head, rest);
        found = f.updateElement(id, kind, bytes.data(), bytes.size());
    }
    // Turns a plain "not found" into a message for lastError; both callers run this inside
    // guarded, which answers false.
    if (!found)
        raise(QStringLiteral("no element %1 to update").arg(id));
}

} // namespace

bool ffUpdateElEnd(int32_t id) { return ffUpdateElEndWith(id, nullptr, 0); }

bool ffUpdateElEndWith(int32_t id, const char* tail, int64_t tailSize)
{
    // The kind endWrite offers is ignored: it comes from the written bytes alone, and when these
    // are fewer than four the kind reaches into the tail. updateElement works it out from both.
    return endWrite([&](int32_t, const QByteArray& bytes) {
        updateElement(id, bytes, QByteArrayView(tail, qsizetype(tailSize)));
        return true;
    });
}

bool ffUpdateElAt(int32_t id, QByteArrayView head, QByteArrayView rest)
{
    return guarded([&] {
        updateElement(id, head, rest);
        return true;
    }, false);
}

bool ffDeleteEl(int32_t id)
{
    return guarded([&] { return fileToWrite().deleteElement(id); }, false);
}

void ffCloneEl(int32_t id, int32_t& newId)
{
    newId = guarded([&] { return fileToWrite().cloneElement(id); }, 0);
}

void ffReadElBegin(int32_t id, int32_t& result)
{
    // Pushed before the read so that the element lands directly in the cursor's reused buffer.
    ElementCursor& c = push(ElementCursor::Mode::Read);
    const bool found = guarded(
        [&] { return remote::active() ? remote::readElement(id, c.bytes()) : file().readElement(id, c.bytes()); },
        false);
    // Callers end only the element reads that began; a record read is ended whatever it gave.
    if (!found)
        pop(&c);
    result = found ? 1 : 0;
}

void ffReadRecBegin(int32_t recordId, int32_t& result, int32_t groupId, int32_t userId)
{
    ElementCursor& c = push(ElementCursor::Mode::Read);
    if (remote::active()) {
        // The server applies its own idea of this client's group and user.
        result = guarded([&] { return remote::readRecord(recordId, c.bytes()); }, int32_t(RecordRead::Missing));
    } else {
        int32_t kind = 0;
        const bool found = guarded([&] { return file().readElement(recordId, c.bytes(), &kind); }, false);
        // An id that names an element of another kind answers Missing, as does a failed read; only
        // lastError tells the failure apart.
        result = found && isRecordKind(kind) ? recordAccess(c.bytes(), groupId, userId) : RecordRead::Missing;
    }
    if (result != RecordRead::Readable) {
        // A refused record's bytes have already been loaded, so they are wiped before the caller
        // can read them. The cursor stays begun and marked, which makes the matching ffReadElEnd
        // answer NoElement.
        c.bytes().clear();
        c.fail(StreamError::NoElement);
    }
}

void ffReadAhead(const int32_t* ids, int32_t count)
{
    if (remote::active())
        remote::readAhead(ids, count);
}

void ffReadOnce(bool on)
{
    if (EngineFile* f = currentFile())
        f->cacheForPass(on);
}

bool ffReadsRemotely() { return remote::active(); }

StreamError ffReadElEnd()
{
    ElementCursor* c = innermost(ElementCursor::Mode::Read);
    if (!c)
        return StreamError::NoElement;
    // Taken before the pop, which may move the cursor to another slot.
    const StreamError error = c->error();
    pop(c);
    return error;
}

// --- The typed cursor ----------------------------------------------------------------------

namespace {

template <class T>
void readValue(T& value)
{
    if (ElementCursor* c = top(); c && c->mode() == ElementCursor::Mode::Read)
        c->read(&value, sizeof value);
    else
        value = 0;
}

template <class T>
void writeValue(T value)
{
    if (ElementCursor* c = top(); c && c->mode() == ElementCursor::Mode::Write)
        c->write(&value, sizeof value);
}

} // namespace

void ffIn2(int16_t& value) { readValue(value); }

void ffOut2(int16_t value) { writeValue(value); }

void ffIn4(int32_t& value) { readValue(value); }

void ffOut4(int32_t value)
{
    // Only the top cursor decides: a write begun inside a read is written to, not skipped over.
    if (ElementCursor* c = top(); c && c->mode() == ElementCursor::Mode::Read)
        c->skip(4);
    else
        writeValue(value);
}

// byteCount is in bytes: three integers take 12.
void ffInArr(int32_t* first, int32_t byteCount) { xffInS(reinterpret_cast<char*>(first), byteCount); }

void ffOutArr(const int32_t* first, int32_t byteCount) { xffOutS(reinterpret_cast<const char*>(first), byteCount); }

void xffInS(char* buffer, int32_t byteCount)
{
    // A count of 0 or less, or a null buffer, does nothing and does not mark the read.
    if (byteCount <= 0 || !buffer)
        return;
    if (ElementCursor* c = top(); c && c->mode() == ElementCursor::Mode::Read)
        c->read(buffer, byteCount);
    else
        std::memset(buffer, 0, size_t(byteCount));
}

void xffOutS(const char* buffer, int32_t byteCount)
{
    if (byteCount <= 0 || !buffer)
        return;
    if (ElementCursor* c = top(); c && c->mode() == ElementCursor::Mode::Write)
        c->write(buffer, byteCount);
}

const char* xffInView(int32_t byteCount)
{
    ElementCursor* c = top();
    // A negative count is taken as 0 before it reaches the cursor.
    return c && c->mode() == ElementCursor::Mode::Read ? c->view(std::max(byteCount, 0)) : nullptr;
}

char* xffOutRoom(int32_t byteCount)
{
    ElementCursor* c = top();
    return c && c->mode() == ElementCursor::Mode::Write ? c->extend(byteCount) : nullptr;
}

int32_t ffInLeft()
{
    ElementCursor* c = top();
    // The cursor's count is capped at INT32_MAX so that the narrowing cannot turn it negative.
    return c && c->mode() == ElementCursor::Mode::Read ? int32_t(std::min<int64_t>(c->left(), INT32_MAX)) : 0;
}

StreamError streamError()
{
    ElementCursor* c = top();
    return c ? c->error() : StreamError::NoElement;
}

// --- Queries --------------------------------------------------------------------------------

void ffProGetElType(int32_t id, int32_t& kind)
{
    kind = guarded([&] { return remote::active() ? remote::elementKind(id) : file().elementKind(id); }, 0);
}

void ffProGetLayoutEl(int32_t id, int64_t& size, int32_t& second, int32_t& free, int32_t& freeKind,
                      int32_t& allocated)
{
    const ElementLayout layout =
        guarded([&] { return remote::active() ? remote::elementLayout(id) : file().elementLayout(id); }, ElementLayout{});
    size = layout.size;
    second = 0;
    free = layout.freed ? 1 : 0;
    freeKind = 0;
    // Groups as (live or freed) ? 1 : 0, so an id without a slot gives 0.
    allocated = layout.live || layout.freed ? 1 : 0;
}

void ffProGetElN(int32_t& n)
{
    // With a highest id of 7 this gives 8. A failure gives 1, so a loop over the ids from 1 to
    // below n does nothing.
    n = guarded([] { return remote::active() ? remote::elementCount() : file().highestId() + 1; }, 1);
}

void ffProGetFileSize(int64_t& bytes)
{
    bytes = guarded([] { return remote::active() ? remote::fileSize() : file().fileSize(); }, int64_t(0));
}

ContentStamp ffContentStamp()
{
    // Two empty stamps compare equal, so a cache must not take that equality as proof that nothing
    // changed.
    if (remote::active() || !current().file)
        return {};
    return { current().file->serial(), current().file->changeCount() };
}

void ffProGetRecInfo(int32_t recordId, int32_t groupId, int32_t userId, int32_t& folderId)
{
    folderId = guarded(
        [&] {
            // The group and user passed in are not used on this path; only the record's id is
            // handed on.
            if (remote::active())
                return remote::recordFolder(recordId);
            // A buffer of its own rather than a cursor, so begun reads and writes are left as they
            // are.
            QByteArray bytes;
            int32_t kind = 0;
            if (!file().readElement(recordId, bytes, &kind) || !isRecordKind(kind))
                return 0;
            if (recordAccess(bytes, groupId, userId) != RecordRead::Readable)
                return -1;
            return recordFolder(bytes);
        },
        0);
}

void ffSetMaxFreeSpaceAfterEl(int32_t) {}

// Starts the count again at 0, so nth is counted from this call; an nth of 0 refuses nothing.
void refuseWrites(int64_t nth, bool andLater) { writeCount() = WriteCount{0, nth, andLater}; }

int64_t writesCounted() { return writeCount().counted; }

// --- Stored files ---------------------------------------------------------------------------

void ffOutFile(int32_t& id, const QString& path)
{
    // Id 0 asks storeFile for a new element, and 0 is also the answer on failure.
    id = guarded([&] { return fileToWrite().storeFile(0, path); }, 0);
}

bool ffUpdateFile(int32_t id, const QString& path)
{
    // Stopped here because storeFile would take id 0 as a request for a new element.
    if (id <= 0) {
        current().lastError = QStringLiteral("no element %1").arg(id);
        return false;
    }
    return guarded([&] { return fileToWrite().storeFile(id, path) == id; }, false);
}

bool ffInFile(int32_t id, const QString& path)
{
    return guarded(
        [&] {
            if (remote::active() ? remote::extractFile(id, path) : file().extractFile(id, path))
                return true;
            raise(QStringLiteral("no element %1").arg(id));
        },
        false);
}

QImage loadElementImage(int32_t id)
{
    return guarded(
        [&] {
            QByteArray bytes;
            if (!(remote::active() ? remote::readElement(id, bytes) : file().readElement(id, bytes)))
                raise(QStringLiteral("no element %1").arg(id));
            // No format is named, so Qt works it out from the bytes themselves.
            QImage image = QImage::fromData(bytes);
            if (image.isNull())
                raise(QStringLiteral("element %1 holds no picture this program can read").arg(id));
            return image;
        },
        QImage());
}

// --- Sorting --------------------------------------------------------------------------------

void ffSortRecs(const QString& sortText, const int32_t* ids, int32_t& count, int32_t* order)
{
    if (count <= 0 || !ids || !order)
        return;
    const bool sorted = guarded(
        [&] {
            // The same sort serves both cases; what differs is the reader passed in to fetch the
            // records.
            if (remote::active()) {
                sortRecords(remote::readRecords, sortText, ids, count, order);
            } else {
                EngineFile& f = file();
                sortRecords([&f](const int32_t* i, int32_t n, const ElementVisit& each) { f.readElements(i, n, each); },
                            sortText, ids, count, order);
            }
            return true;
        },
        false);
    // After a failure the order is rewritten as 0, 1, 2 and so on, so callers can still use it to
    // index ids, unsorted.
    if (!sorted)
        for (int32_t i = 0; i < count; ++i)
            order[i] = i;
}

// --- Batches --------------------------------------------------------------------------------

Batch::Batch()
{
    // Leaves m_file at 0, which makes the batch inert: rollback does nothing and commit answers
    // false. A beginBatch that fails gives depth 0 and ends the same way.
    if (!current().file || remote::active())
        return;
    m_depth = guarded([] { return current().file->beginBatch(); }, 0);
    if (m_depth)
        m_file = current().file->serial();
}

// After a commit this does nothing, since commit has set m_file to 0.
Batch::~Batch() { rollback(); }

void Batch::rollback()
{
    // The file may have been closed or replaced while the batch lived; the serial keeps it from
    // ending a batch on a different file.
    if (m_file && current().file && current().file->serial() == m_file)
        guarded([&] { current().file->endBatch(m_depth, false); return true; }, false);
    m_file = 0;
}

bool Batch::commit()
{
    if (!m_file || !current().file || current().file->serial() != m_file) {
        current().lastError = QStringLiteral("the batch's file is no longer open");
        return false;
    }
    // Cleared before the batch is ended, so the destructor does not try to undo it a second time,
    // whatever happens below.
    m_file = 0;
    return guarded(
        [&] {
            // Only the outermost batch counts as a write of its own; a nested commit at depth 2
            // goes straight to endBatch.
            if (m_depth == 1) {
                try {
                    countWrite();
                } catch (const EngineError&) {
                    // The destructor will no longer undo this batch, so a refused commit has to do
                    // it here before the error goes on to guarded.
                    current().file->endBatch(m_depth, false);
                    throw;
                }
            }
            current().file->endBatch(m_depth, true);
            return true;
        },
        false);
}

} // namespace korva::engine
