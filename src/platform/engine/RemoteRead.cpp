// The client's side of the remote reads: each engine read on a bound session becomes a request.
#include "platform/engine/RemoteRead.h"

#include "common/WholeFile.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/NetworkState.h"
#include "platform/engine/Statement.h"

#include <algorithm>

namespace korva::engine::remote {

namespace {

ReplyStatus ask(const PayloadWriter& request, QByteArray& answer) { return askServer(request.data(), answer); }

PayloadWriter op(Operation o) { return PayloadWriter().i8(uint8_t(o)); }

// Raising here, instead of returning a code, keeps a reply that breaks the format apart from a
// refusal, which callers report as a missing record.
[[noreturn]] void malformed() { raise(QStringLiteral("the server's answer is not understood")); }

// Asks for a fixed-size answer; zeros when refused.
PayloadReader askFixed(const PayloadWriter& request, QByteArray& answer)
{
    // A refusal thus reads as zeros. The buffer is the caller's, so it outlives the returned
    // reader.
    if (ask(request, answer) != ReplyStatus::Done)
        answer.clear();
    return PayloadReader(answer);
}

} // namespace

bool active()
{
    // Every engine call asks: a program that never used the network makes no network state for it.
    const NetState* s = netIfUsed();
    // A session may be bound while another is current; reads go to the server only when the two
    // are the same.
    return s && s->bound != nullptr && s->bound == currentState() && s->toServer != nullptr;
}

QString serverName() { return net().serverName; }

bool readElement(int32_t id, QByteArray& bytes)
{
    QByteArray answer;
    // Emptied first, so that a refusal does not leave the caller with the bytes of an earlier
    // element.
    bytes.resize(0);
    if (ask(op(Operation::ReadElement).i32(id), answer) != ReplyStatus::Done)
        return false;
    PayloadReader in(answer);
    in.i32(); // the kind: the first four bytes of the element
    bytes = in.rest();
    return in.ok();
}

int32_t readRecord(int32_t id, QByteArray& bytes)
{
    QByteArray answer;
    bytes.resize(0);
    // The plan hands out each fetched answer once, so a second read of the same id falls through
    // to a request of its own.
    if (int32_t result = 0; net().readAhead.take(id, result, bytes))
        return result;
    if (ask(op(Operation::ReadRecord).i32(id), answer) != ReplyStatus::Done)
        return RecordRead::Missing;
    PayloadReader in(answer);
    const int32_t result = in.i32();
    if (!in.ok() || result < RecordRead::Missing || result > RecordRead::Readable)
        malformed();
    if (result == RecordRead::Readable)
        bytes = in.rest();
    return result;
}

// Asks for no records by itself: the first readRecord or recordFolder of a planned id fetches the
// batch.
void readAhead(const int32_t* ids, int32_t count) { net().readAhead.plan(ids, count); }

namespace {

PayloadWriter recordsRequest(const int32_t* ids, int32_t count)
{
    PayloadWriter request = op(Operation::ReadRecords).i32(count);
    request.numbers(ids, count);
    return request;
}

// The rows of a ReadRecords reply for count ids asked from row first on, each handed on; answers
// how many the server answered (every one of them Missing when it refused the request).
int32_t eachRecord(ReplyStatus status, const QByteArray& answer, int32_t first, int32_t count,
                   const RecordAnswer& each)
{
    // The full count is returned so that the loop in readRecords moves past the refused rows
    // instead of asking for them again.
    if (status != ReplyStatus::Done) {
        for (int32_t i = 0; i < count; ++i)
            each(first + i, RecordRead::Missing, 0, {});
        return count;
    }
    PayloadReader in(answer);
    const int32_t answered = in.i32();
    // Zero rows would keep readRecords asking for the same ids forever, and more than count would
    // hand on rows nobody asked for.
    if (!in.ok() || answered < 1 || answered > count)
        malformed();
    for (int32_t i = 0; i < answered; ++i) {
        const int32_t result = in.i32();
        const int32_t kind = in.i32();
        const int32_t size = in.i32();
        const char* bytes = in.view(size);
        if (!in.ok() || result < RecordRead::Missing || result > RecordRead::Readable)
            malformed();
        // The row counts from first, and the bytes point into answer, so they hold only while that
        // buffer is unchanged. Rows handed on before a malformed one are not taken back.
        each(first + i, result, kind,
             result == RecordRead::Readable ? QByteArrayView(bytes, size) : QByteArrayView());
    }
    return answered;
}

} // namespace

uint32_t askRecordsAhead(const int32_t* ids, int32_t count)
{
    return sendAhead(recordsRequest(ids, count).data());
}

int32_t recordResultsAhead(uint32_t sequence, int32_t count, QByteArray& reply, const RecordAnswer& each)
{
    // The reply lands in the caller's buffer because the views given to each point into it;
    // ReadAhead turns them into offsets from its start. Rows count from 0 within the batch.
    const ReplyStatus status = awaitAhead(sequence, reply);
    return eachRecord(status, reply, 0, count, each);
}

void readRecords(const int32_t* ids, int32_t count,
                 const std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>& each)
{
    const auto inPlace = [&](int32_t row, int32_t result, int32_t kind, QByteArrayView bytes) {
        // In the reply, as an element of the local file is handed on where SQLite holds it.
        const QByteArray element = QByteArray::fromRawData(bytes.data(), bytes.size());
        each(row, result == RecordRead::Readable ? &element : nullptr, kind);
    };
    QByteArray answer;
    for (int32_t first = 0; first < count;) {
        const int32_t asked = std::min(idsPerRequest, count - first);
        const ReplyStatus status = ask(recordsRequest(ids + first, asked), answer);
        // Moves on by the rows answered, not asked: if 100 are asked from row 0 and 60 come back,
        // the next request starts at row 60.
        first += eachRecord(status, answer, first, asked, inPlace);
    }
}

int32_t elementKind(int32_t id)
{
    QByteArray answer;
    return askFixed(op(Operation::ElementKind).i32(id), answer).i32();
}

int32_t recordFolder(int32_t id)
{
    // Only a positive folder settles it: 0 stands for an unplanned id as well as for a record that
    // is not readable, and the server must tell those apart.
    if (const int32_t folder = net().readAhead.folderOf(id); folder > 0)
        return folder;
    QByteArray answer;
    if (ask(op(Operation::RecordFolder).i32(id), answer) == ReplyStatus::Refused)
        return -1;
    return PayloadReader(answer).i32();
}

int32_t elementCount()
{
    QByteArray answer;
    // Never below 1, even when the server refuses and the answer reads as zero.
    return std::max(1, askFixed(op(Operation::ElementCount), answer).i32());
}

ElementLayout elementLayout(int32_t id)
{
    QByteArray answer;
    PayloadReader in = askFixed(op(Operation::Layout).i32(id), answer);
    ElementLayout layout;
    layout.size = in.i64();
    layout.live = in.i8() != 0;
    layout.freed = in.i8() != 0;
    return layout;
}

std::array<int32_t, 4> headBytes()
{
    QByteArray answer;
    PayloadReader in = askFixed(op(Operation::HeadBytes), answer);
    std::array<int32_t, 4> out{};
    for (int32_t& b : out)
        b = in.i32();
    return out;
}

int64_t fileSize()
{
    QByteArray answer;
    return askFixed(op(Operation::FileSize), answer).i64();
}

bool extractFile(int32_t id, const QString& targetPath)
{
    QByteArray answer;
    // Refusal is the only false result, and it comes before the target is opened; later failures
    // raise.
    if (ask(op(Operation::FileOpen).i32(id), answer) != ReplyStatus::Done)
        return false;
    const int64_t size = PayloadReader(answer).i64();
    WholeFile target(targetPath);
    if (size < 0 || !target.open())
        raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
    for (int64_t offset = 0; offset < size;) {
        // The server chooses each piece's length. An empty one would never end the loop, and one
        // past the announced size is rejected: with size 100 and offset 80, 20 bytes pass and 21
        // raise.
        if (ask(op(Operation::FileChunk).i64(offset), answer) != ReplyStatus::Done || answer.isEmpty()
            || answer.size() > size - offset)
            raise(QStringLiteral("the server stopped sending element %1").arg(id));
        if (!target.write(answer))
            raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
        offset += answer.size();
    }
    // Reached only once exactly size bytes are written; a size of 0 skips the loop and commits an
    // empty file.
    if (!target.commit())
        raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
    return true;
}

} // namespace korva::engine::remote
