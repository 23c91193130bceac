// The engine's reads on a session bound to a sharing server: each is one request to the server,
// which answers from its open file as this client's user. They throw EngineError when the server
// cannot be asked.
#pragma once

#include "platform/engine/EngineFile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace korva::engine::remote {

// The current session reads a server's database.
bool active();
// "address::port" of the server.
QString serverName();

bool readElement(int32_t id, QByteArray& bytes);
int32_t readRecord(int32_t id, QByteArray& bytes); // one of RecordRead
// The records of ids[0..count-1] this client may read, each(row, bytes, kind) once for every row
// (bytes null for a missing or refused one).
void readRecords(const int32_t* ids, int32_t count,
                 const std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>& each);
int32_t elementKind(int32_t id);
int32_t recordFolder(int32_t id); // 0 missing, -1 refused
int32_t elementCount();
ElementLayout elementLayout(int32_t id);
std::array<int32_t, 4> headBytes();
int64_t fileSize();
bool extractFile(int32_t id, const QString& targetPath);

} // namespace korva::engine::remote
