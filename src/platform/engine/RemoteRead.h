// The engine's reads on a session bound to a sharing server: each is one request to the server,
// which answers from its open file as this client's user. They throw EngineError when the server
// cannot be asked.
#pragma once

#include "platform/engine/EngineFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace korva::engine::remote {

// The current session reads a server's database.
bool active();
// "address::port" of the server.
QString serverName();

[[nodiscard]] bool readElement(int32_t id, QByteArray& bytes);
// One of RecordRead; a record of the read-ahead plan comes from its batch.
[[nodiscard]] int32_t readRecord(int32_t id, QByteArray& bytes);
// The records a walk is about to read, in its order (see ReadAhead).
void readAhead(const int32_t* ids, int32_t count);
// The records of ids[0..count-1] this client may read, each(row, bytes, kind) once for every row
// (bytes null for a missing or refused one).
void readRecords(const int32_t* ids, int32_t count,
                 const std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>& each);
// A read of records asked for before it is needed (count at most idsPerRequest): the request's
// sequence, for recordResultsAhead or dropAhead.
[[nodiscard]] uint32_t askRecordsAhead(const int32_t* ids, int32_t count);
// The answers to such a read, kept in reply: each(row, result, kind, bytes) once for the first
// rows asked, as many as the reply holds (answered with their count), each result one of
// RecordRead and its bytes in reply (empty unless readable).
using RecordAnswer = std::function<void(int32_t row, int32_t result, int32_t kind, QByteArrayView bytes)>;
int32_t recordResultsAhead(uint32_t sequence, int32_t count, QByteArray& reply, const RecordAnswer& each);
int32_t elementKind(int32_t id);
int32_t recordFolder(int32_t id); // 0 missing, -1 refused
int32_t elementCount();
ElementLayout elementLayout(int32_t id);
std::array<int32_t, 4> headBytes();
int64_t fileSize();
[[nodiscard]] bool extractFile(int32_t id, const QString& targetPath);

} // namespace korva::engine::remote
