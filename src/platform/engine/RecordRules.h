// What the engine reads inside record elements: who may read a record, and record order.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace korva::engine {

class RecordView;

// The kinds of record elements.
inline constexpr int32_t firstRecordKind = 0x30000001;
inline constexpr int32_t lastRecordKind = 0x30000003;
inline bool isRecordKind(int32_t kind) { return kind >= firstRecordKind && kind <= lastRecordKind; }
// One of RecordRead for the record element's bytes (see docs/design.md for the rule).
int32_t recordAccess(const QByteArray& bytes, int32_t groupId, int32_t userId);
int32_t recordAccess(const RecordView& record, int32_t groupId, int32_t userId);
// The folder a record element names; 0 when the bytes are no record.
int32_t recordFolder(const QByteArray& bytes);
// Where sorting reads its records: calls each(row, bytes, kind) once for every row of ids (bytes
// null for a missing element or one the reader may not see).
using ElementVisit = std::function<void(int32_t row, const QByteArray* bytes, int32_t kind)>;
using ElementSource = std::function<void(const int32_t* ids, int32_t count, const ElementVisit& each)>;
// Fills order[0..count-1] with the positions of ids in sorted order; throws on a bad sort text.
void sortRecords(const ElementSource& source, const QString& sortText, const int32_t* ids, int32_t count,
                 int32_t* order);

} // namespace korva::engine
