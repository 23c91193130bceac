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

[[noreturn]] void malformed() { raise(QStringLiteral("the server's answer is not understood")); }

// Asks for a fixed-size answer; zeros when refused.
PayloadReader askFixed(const PayloadWriter& request, QByteArray& answer)
{
    if (ask(request, answer) != ReplyStatus::Done)
        answer.clear();
    return PayloadReader(answer);
}

} // namespace

bool active()
{
    // Every engine call asks: a program that never used the network makes no network state for it.
    const NetState* s = netIfUsed();
    return s && s->bound != nullptr && s->bound == currentState() && s->toServer != nullptr;
}

QString serverName() { return net().serverName; }

bool readElement(int32_t id, QByteArray& bytes)
{
    QByteArray answer;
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

void readAhead(const int32_t* ids, int32_t count) { net().readAhead.plan(ids, count); }

void readRecordResults(const int32_t* ids, int32_t count, const RecordAnswer& each)
{
    QByteArray answer, bytes;
    const QByteArray none;
    for (int32_t first = 0; first < count;) {
        const int32_t asked = std::min(idsPerRequest, count - first);
        PayloadWriter request = op(Operation::ReadRecords).i32(asked);
        request.numbers(ids + first, asked);
        if (ask(request, answer) != ReplyStatus::Done) {
            for (int32_t i = 0; i < asked; ++i)
                each(first + i, RecordRead::Missing, 0, none);
            first += asked;
            continue;
        }
        PayloadReader in(answer);
        const int32_t answered = in.i32();
        if (!in.ok() || answered < 1 || answered > asked)
            malformed();
        for (int32_t i = 0; i < answered; ++i) {
            const int32_t result = in.i32();
            const int32_t kind = in.i32();
            in.sized(bytes);
            if (!in.ok() || result < RecordRead::Missing || result > RecordRead::Readable)
                malformed();
            each(first + i, result, kind, result == RecordRead::Readable ? bytes : none);
        }
        first += answered;
    }
}

void readRecords(const int32_t* ids, int32_t count,
                 const std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>& each)
{
    readRecordResults(ids, count, [&](int32_t row, int32_t result, int32_t kind, const QByteArray& bytes) {
        each(row, result == RecordRead::Readable ? &bytes : nullptr, kind);
    });
}

int32_t elementKind(int32_t id)
{
    QByteArray answer;
    return askFixed(op(Operation::ElementKind).i32(id), answer).i32();
}

int32_t recordFolder(int32_t id)
{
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
    if (ask(op(Operation::FileOpen).i32(id), answer) != ReplyStatus::Done)
        return false;
    const int64_t size = PayloadReader(answer).i64();
    WholeFile target(targetPath);
    if (size < 0 || !target.open())
        raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
    for (int64_t offset = 0; offset < size;) {
        if (ask(op(Operation::FileChunk).i64(offset), answer) != ReplyStatus::Done || answer.isEmpty()
            || answer.size() > size - offset)
            raise(QStringLiteral("the server stopped sending element %1").arg(id));
        if (!target.write(answer))
            raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
        offset += answer.size();
    }
    if (!target.commit())
        raise(QStringLiteral("cannot write ") + targetPath + QStringLiteral(": ") + target.error());
    return true;
}

} // namespace korva::engine::remote
