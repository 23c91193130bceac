// The client's side of the stored-file operations: a file goes to the server one piece per call,
// so that the caller can show the progress between the calls.
#include "platform/engine/Network.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/NetworkState.h"
#include "platform/engine/Statement.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace korva::engine {

namespace {

struct Sending {
    QFile file;
    QString path;
    int16_t operation = 0;
    int64_t size = 0;
    int64_t sent = 0;
};

std::unique_ptr<Sending>& sending()
{
    static std::unique_ptr<Sending> current;
    return current;
}

ReplyStatus ask(const PayloadWriter& request, QByteArray& answer) { return askServer(request.data(), answer); }

// Starts sending path; false when it cannot be read or the server refuses.
bool begin(int16_t operation, const QString& path, int32_t elementId)
{
    auto s = std::make_unique<Sending>();
    s->file.setFileName(path);
    if (!s->file.open(QIODevice::ReadOnly)) {
        setLastError(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + s->file.errorString());
        return false;
    }
    s->path = path;
    s->operation = operation;
    s->size = s->file.size();
    QByteArray answer;
    const PayloadWriter request =
        PayloadWriter().i8(uint8_t(Operation::StoreBegin)).i16(operation).i32(elementId).i64(s->size);
    if (ask(request, answer) != ReplyStatus::Done) {
        setLastError(QStringLiteral("the server refused to store ") + path);
        return false;
    }
    sending() = std::move(s);
    return true;
}

// Sends the next piece; the final answer (element id, 0 on failure) once all is sent, else minus
// the percent sent.
int32_t sendNext()
{
    Sending& s = *sending();
    QByteArray answer;
    if (s.sent < s.size) {
        const QByteArray piece = s.file.read(std::min(fileChunkBytes, s.size - s.sent));
        if (piece.isEmpty()) {
            setLastError(QStringLiteral("cannot read ") + s.path + QStringLiteral(": ") + s.file.errorString());
            return 0;
        }
        if (ask(PayloadWriter().i8(uint8_t(Operation::StoreChunk)).bytes(piece), answer) != ReplyStatus::Done)
            return 0;
        s.sent += piece.size();
        if (s.sent < s.size)
            return -std::max<int32_t>(1, int32_t(s.sent * 100 / s.size));
    }
    if (ask(PayloadWriter().i8(uint8_t(Operation::StoreEnd)), answer) != ReplyStatus::Done)
        return 0;
    return std::max(0, PayloadReader(answer).i32());
}

} // namespace

void ffnFileOperation(int16_t operation, const QString& path, int32_t& elementId, int32_t& result)
{
    result = 0;
    try {
        if (operation == 3) {
            QByteArray answer;
            const PayloadWriter request = PayloadWriter().i8(uint8_t(Operation::DeleteFile)).i32(elementId);
            result = ask(request, answer) == ReplyStatus::Done ? elementId : 0;
            return;
        }
        if (operation != 1 && operation != 2)
            return;
        std::unique_ptr<Sending>& current = sending();
        // A call for another file than the one being sent starts afresh.
        if (current && (current->path != path || current->operation != operation))
            current.reset();
        if (!current && !begin(operation, path, elementId))
            return;
        result = sendNext();
        if (result >= 0)
            current.reset();
        if (result > 0)
            elementId = result;
    } catch (const EngineError& e) {
        setLastError(e.message);
        sending().reset();
        result = 0;
    }
}

} // namespace korva::engine
