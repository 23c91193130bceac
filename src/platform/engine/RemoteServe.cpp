// The server's side of the remote reads and file operations: each request is answered at once,
// from the served session's file, as the client's group and user and through the program's read
// filter and file check. Nothing here touches the session's begun reads and writes.
#include "platform/engine/EngineFile.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/NetworkState.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/RemoteRecordPass.h"
#include "platform/engine/Statement.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>


namespace korva::engine {

namespace {

// A reply carries at most this much element data; a client asking for more records asks again.
constexpr qsizetype replyBudget = 8 * 1024 * 1024;
// Room made at once for a bulk read's rows, by row: enough for a record of a few short fields.
constexpr qsizetype rowsReserved = 128;
// The store takes no stored file of 268,435,457 bytes or more.
constexpr int64_t largestStoredFile = 268435456;

enum class Outcome { Done, Refused, Failed, Malformed };

class RequestContext {
public:
    RequestContext(int32_t clientId, Peer& peer, EngineFile& file) : m_clientId(clientId), m_peer(peer), m_file(file) {}

    Outcome answer(Operation operation, PayloadReader& in, PayloadWriter& out);

private:
    // The element's bytes as this client may see them; false when it may not.
    bool readable(int32_t id, QByteArray& bytes, int32_t& kind)
    {
        if (!m_file.readElement(id, bytes, &kind))
            return false;
        if (isRecordKind(kind) && recordAccessFor(bytes) != RecordRead::Readable)
            return false;
        return filterAllows(id, kind, &bytes);
    }
    // The answer to a read of the record (one of RecordRead) for the element's bytes: the read
    // filter's, then the record's own. Every record read of a client, alone or in a batch, is
    // answered by this one check. The filter may change what the client gets: it changes a copy,
    // `shown`, and bytes points to that copy afterwards.
    int32_t recordRead(int32_t id, int32_t kind, const QByteArray*& bytes, QByteArray& shown)
    {
        if (!isRecordKind(kind))
            return RecordRead::Missing;
        if (net().readFilter) {
            shown = *bytes;
            bytes = &shown;
            if (!filterAllows(id, kind, &shown))
                return RecordRead::Missing;
        }
        return recordAccessFor(*bytes);
    }
    // The record's own rules for this client's user, and its folder's access: a record of a
    // folder the client may not read is missing for it.
    int32_t recordAccessFor(const QByteArray& bytes)
    {
        const int32_t result = recordAccess(bytes, m_peer.groupId, m_peer.userId);
        if (result == RecordRead::Readable && !folderAllows(bytes))
            return RecordRead::Missing;
        return result;
    }
    // The program's rights do not change while one request is answered: it is asked once for
    // each folder of the request's records.
    bool folderAllows(const QByteArray& record)
    {
        const FolderCheck& check = net().folderCheck;
        if (!check)
            return true;
        const int32_t folderId = recordFolder(record);
        const auto [known, added] = m_folders.try_emplace(folderId, false);
        if (added)
            known->second = check(m_clientId, folderId);
        return known->second;
    }
    // Whether the client may learn of the element at all (its kind, its layout): a record only
    // when it may read it.
    bool visible(int32_t id, int32_t kind)
    {
        if (kind == 0)
            return false;
        QByteArray bytes;
        if (isRecordKind(kind) && (!m_file.readElement(id, bytes, &kind) || recordAccessFor(bytes) != RecordRead::Readable))
            return false;
        return filterAllows(id, kind, nullptr);
    }
    bool filterAllows(int32_t id, int32_t kind, QByteArray* bytes)
    {
        const ReadFilter& filter = net().readFilter;
        return !filter || filter(m_clientId, id, kind, bytes);
    }
    bool fileCheckAllows(int32_t operation, int32_t id)
    {
        if (operation != 1 && m_peer.addedFiles.count(id))
            return true;
        const FileCheck& check = net().fileCheck;
        return !check || check(m_clientId, operation, id);
    }
    bool roomForUnattached(int64_t size) const
    {
        int64_t bytes = size;
        for (const auto& [id, added] : m_peer.addedFiles)
            bytes += added;
        const UnattachedLimits& limits = net().unattachedLimits;
        return int32_t(m_peer.addedFiles.size()) < limits.files && bytes <= limits.bytes;
    }
    bool isStoredFile(int32_t id) { return id > 0 && m_file.elementKind(id) == storedFileKind; }

    Outcome readRecords(PayloadReader& in, PayloadWriter& out);
    Outcome openFile(int32_t id, PayloadWriter& out);
    Outcome fileChunk(int64_t offset, PayloadWriter& out);
    Outcome storeBegin(int16_t operation, int32_t id, int64_t size);
    Outcome storeChunk(const QByteArray& bytes);
    Outcome storeEnd(PayloadWriter& out);
    Outcome deleteFile(int32_t id);

    int32_t m_clientId;
    Peer& m_peer;
    EngineFile& m_file;
    std::unordered_map<int32_t, bool> m_folders; // the folder check's answers, by folder
};

Outcome RequestContext::answer(Operation operation, PayloadReader& in, PayloadWriter& out)
{
    QByteArray bytes;
    int32_t kind = 0;
    switch (operation) {
    case Operation::ReadElement: {
        const int32_t id = in.i32();
        if (!in.ok())
            return Outcome::Malformed;
        if (!readable(id, bytes, kind))
            return Outcome::Refused;
        if (bytes.size() > replyBudget * 4) // beyond a frame: such a file is read as a file
            return Outcome::Failed;
        out.i32(kind).bytes(bytes);
        return Outcome::Done;
    }
    case Operation::ReadRecord: {
        const int32_t id = in.i32();
        if (!in.ok())
            return Outcome::Malformed;
        const QByteArray* shown = &bytes;
        QByteArray changed;
        const int32_t result = m_file.readElement(id, bytes, &kind) ? recordRead(id, kind, shown, changed)
                                                                    : RecordRead::Missing;
        out.i32(result);
        if (result == RecordRead::Readable)
            out.bytes(*shown);
        return Outcome::Done;
    }
    case Operation::ReadRecords:
        return readRecords(in, out);
    case Operation::ElementKind: {
        const int32_t id = in.i32();
        if (!in.ok())
            return Outcome::Malformed;
        kind = m_file.elementKind(id);
        out.i32(visible(id, kind) ? kind : 0);
        return Outcome::Done;
    }
    case Operation::RecordFolder: {
        const int32_t id = in.i32();
        if (!in.ok())
            return Outcome::Malformed;
        if (!m_file.readElement(id, bytes, &kind) || !isRecordKind(kind)) {
            out.i32(0);
            return Outcome::Done;
        }
        if (recordAccessFor(bytes) != RecordRead::Readable || !filterAllows(id, kind, nullptr))
            return Outcome::Refused;
        out.i32(recordFolder(bytes));
        return Outcome::Done;
    }
    case Operation::ElementCount:
        out.i32(m_file.highestId() + 1);
        return Outcome::Done;
    case Operation::HeadBytes:
        for (const int32_t b : m_file.headBytes())
            out.i32(b);
        return Outcome::Done;
    case Operation::FileSize:
        out.i64(m_file.fileSize());
        return Outcome::Done;
    case Operation::FileOpen: {
        const int32_t id = in.i32();
        return in.ok() ? openFile(id, out) : Outcome::Malformed;
    }
    case Operation::FileChunk: {
        const int64_t offset = in.i64();
        return in.ok() ? fileChunk(offset, out) : Outcome::Malformed;
    }
    case Operation::StoreBegin: {
        const int16_t op = in.i16();
        const int32_t id = in.i32();
        const int64_t size = in.i64();
        return in.ok() ? storeBegin(op, id, size) : Outcome::Malformed;
    }
    case Operation::StoreChunk:
        return storeChunk(in.rest());
    case Operation::StoreEnd:
        return storeEnd(out);
    case Operation::DeleteFile: {
        const int32_t id = in.i32();
        return in.ok() ? deleteFile(id) : Outcome::Malformed;
    }
    case Operation::Layout: {
        const int32_t id = in.i32();
        if (!in.ok())
            return Outcome::Malformed;
        ElementLayout layout = m_file.elementLayout(id);
        if (layout.live && !visible(id, m_file.elementKind(id)))
            layout = ElementLayout{};
        out.i64(layout.size).i8(layout.live ? 1 : 0).i8(layout.freed ? 1 : 0);
        return Outcome::Done;
    }
    }
    return Outcome::Malformed;
}

Outcome RequestContext::readRecords(PayloadReader& in, PayloadWriter& out)
{
    const int32_t asked = in.i32();
    if (!in.ok() || asked < 1 || int64_t(asked) * 4 != in.remaining())
        return Outcome::Malformed;
    const int32_t count = std::min(asked, idsPerRequest);
    std::vector<int32_t> ids(static_cast<size_t>(count));
    in.numbers(ids.data(), count);
    // Each row of the reply: its RecordRead answer, its kind, its size and its bytes. The rows are
    // written as the pass reads them, mostly in the order of their ids; the reply lists them in
    // the asked order, which is the same for ids asked in ascending order (else they are put in
    // order afterwards).
    struct Row {
        qsizetype at = -1; // where it was written; -1: left for a later request, the reply being full
        qsizetype size = 0;
    };
    constexpr qsizetype rowHead = 12;
    std::vector<Row> rows(ids.size());
    const qsizetype countAt = out.size();
    out.i32(0);
    const qsizetype first = out.size();
    qsizetype end = first; // where the next row goes: the reply grows ahead of it, doubling
    out.reserve(std::min(replyBudget, qsizetype(count) * rowsReserved));
    QByteArray changed;
    passElements(m_file, ids.data(), count, [&](int32_t index, const QByteArray* read, int32_t kind) {
        if (end - first > replyBudget && index != 0)
            return;
        const int32_t result =
            read ? recordRead(ids[size_t(index)], kind, read, changed) : RecordRead::Missing;
        const qsizetype size = result == RecordRead::Readable ? read->size() : 0;
        Row& row = rows[size_t(index)];
        row.at = end;
        row.size = rowHead + size;
        if (end + row.size > out.size())
            out.extend(std::max(row.size, out.size()));
        char* to = out.at(end);
        end += row.size;
        const int32_t head[3] = {result, kind, int32_t(size)};
        std::memcpy(to, head, rowHead);
        if (size > 0)
            std::memcpy(to + rowHead, read->constData(), size_t(size));
        // The element's bytes are good only during this call: a copy of them goes with it.
        changed = QByteArray();
    });
    int32_t answered = 0;
    qsizetype total = 0;
    bool inOrder = true;
    for (const Row& row : rows) {
        if (row.at < 0 || (answered > 0 && total + row.size > replyBudget))
            break;
        inOrder = inOrder && row.at == first + total;
        total += row.size;
        ++answered;
    }
    if (inOrder) {
        out.truncate(first + total);
    } else {
        const QByteArray visited = out.data().mid(first, end - first);
        out.truncate(first);
        for (int32_t i = 0; i < answered; ++i)
            out.bytes(visited.constData() + (rows[size_t(i)].at - first), rows[size_t(i)].size);
    }
    out.setI32(countAt, answered);
    return Outcome::Done;
}

Outcome RequestContext::openFile(int32_t id, PayloadWriter& out)
{
    m_peer.download.reset();
    // Only stored files are read as files: the other elements are read through the checks of
    // their own kind.
    if (!isStoredFile(id) || !fileCheckAllows(fileCheckRead, id))
        return Outcome::Refused;
    auto transfer = std::make_unique<FileTransfer>();
    if (!transfer->open(QIODevice::WriteOnly))
        return Outcome::Failed;
    transfer->file.close();
    if (!m_file.extractFile(id, transfer->path()) || !transfer->open(QIODevice::ReadOnly))
        return Outcome::Failed;
    transfer->elementId = id;
    transfer->size = transfer->file.size();
    out.i64(transfer->size);
    m_peer.download = std::move(transfer);
    return Outcome::Done;
}

Outcome RequestContext::fileChunk(int64_t offset, PayloadWriter& out)
{
    FileTransfer* t = m_peer.download.get();
    if (!t || offset < 0 || offset >= t->size || !t->file.seek(offset))
        return Outcome::Refused;
    const QByteArray bytes = t->file.read(fileChunkBytes);
    if (bytes.isEmpty())
        return Outcome::Failed;
    out.bytes(bytes);
    if (offset + bytes.size() >= t->size)
        m_peer.download.reset();
    return Outcome::Done;
}

Outcome RequestContext::storeBegin(int16_t operation, int32_t id, int64_t size)
{
    m_peer.upload.reset();
    if ((operation != 1 && operation != 2) || size < 0 || size > largestStoredFile)
        return Outcome::Refused;
    // Only stored files are replaced: a client never writes file bytes over a record or a folder.
    if (operation == 1)
        id = 0;
    else if (!isStoredFile(id))
        return Outcome::Refused;
    if (!fileCheckAllows(operation, id) || (operation == 1 && !roomForUnattached(size)))
        return Outcome::Refused;
    auto transfer = std::make_unique<FileTransfer>();
    if (!transfer->open(QIODevice::WriteOnly))
        return Outcome::Failed;
    transfer->operation = operation;
    transfer->elementId = id;
    transfer->size = size;
    m_peer.upload = std::move(transfer);
    return Outcome::Done;
}

Outcome RequestContext::storeChunk(const QByteArray& bytes)
{
    FileTransfer* t = m_peer.upload.get();
    if (!t)
        return Outcome::Refused;
    if (bytes.size() > fileChunkBytes || t->done + bytes.size() > t->size
        || t->file.write(bytes) != bytes.size()) {
        m_peer.upload.reset();
        return Outcome::Failed;
    }
    t->done += bytes.size();
    return Outcome::Done;
}

Outcome RequestContext::storeEnd(PayloadWriter& out)
{
    std::unique_ptr<FileTransfer> t = std::move(m_peer.upload);
    if (!t || t->done != t->size || !t->file.flush())
        return Outcome::Refused;
    // Asked again: the client's rights may have changed while the file came.
    if ((t->operation == 2 && !isStoredFile(t->elementId)) || !fileCheckAllows(t->operation, t->elementId))
        return Outcome::Refused;
    t->file.close();
    const int32_t id = m_file.storeFile(t->elementId, t->path());
    if (id <= 0)
        return Outcome::Failed;
    out.i32(id);
    if (t->operation == 1 || m_peer.addedFiles.count(id))
        m_peer.addedFiles[id] = t->size;
    raiseEvent(t->operation == 1 ? NetEvent::FileAdded : NetEvent::FileReplaced, m_clientId, QString::number(id));
    return Outcome::Done;
}

Outcome RequestContext::deleteFile(int32_t id)
{
    if (!isStoredFile(id) || !fileCheckAllows(3, id))
        return Outcome::Refused;
    if (!m_file.deleteElement(id))
        return Outcome::Failed;
    m_peer.addedFiles.erase(id);
    return Outcome::Done;
}

} // namespace

bool answerRequest(int32_t clientId, const QByteArray& payload)
{
    NetState& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return true;
    Peer& peer = it->second;
    PayloadReader in(payload);
    const uint32_t sequence = uint32_t(in.i32());
    const uint8_t operation = in.i8();
    if (!in.ok() || operation < uint8_t(Operation::ReadElement) || operation > lastOperation)
        return false;
    // The reply is written in place of its frame: the sequence, the status (set below), the answer.
    FrameWriter reply(Channel::Reply);
    reply.i32(int32_t(sequence)).i8(uint8_t(ReplyStatus::Done));
    const qsizetype answerAt = reply.size();
    Outcome outcome = Outcome::Refused;
    if (peer.level >= 1 && s.served) {
        const StateScope scope(s.served);
        EngineFile* file = currentFile();
        if (!file) {
            outcome = Outcome::Failed;
        } else {
            try {
                RequestContext context(clientId, peer, *file);
                outcome = context.answer(Operation(operation), in, reply);
            } catch (const EngineError& e) {
                setLastError(e.message);
                outcome = Outcome::Failed;
            }
        }
    }
    if (outcome == Outcome::Malformed)
        return false;
    // The handlers above may have raised an event whose handler dropped the client.
    it = s.clients.find(clientId);
    if (it == s.clients.end())
        return true;
    const ReplyStatus status = outcome == Outcome::Done      ? ReplyStatus::Done
                               : outcome == Outcome::Refused ? ReplyStatus::Refused
                                                             : ReplyStatus::Failed;
    if (status != ReplyStatus::Done) {
        reply.truncate(answerAt);
        reply.setI8(answerAt - 1, uint8_t(status));
    }
    sendFrame(it->second, reply.take());
    return true;
}

} // namespace korva::engine
