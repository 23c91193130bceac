// The packed form of a record that sharing peers exchange and the record cache holds:
// i32 id, folder id, form id, i16 value count, the field ids (i32 each), then per value an
// i32 byte length and the value's UTF-8 bytes. All numbers little-endian.
#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

struct RecordData;

QByteArray netPackRecord(const RecordData& record);
// The same bytes as a text of one character per byte (for change messages).
QString netPackRecordText(const RecordData& record);

// Fills the record from packed bytes; its slots are -1 and its flags cleared. A damaged buffer
// shows "12netDataToRecord - error", keeps what could be read and answers false.
bool netUnpackRecord(const QByteArray& packed, RecordData& record);
// The record from packed bytes without any message; false when the buffer is damaged.
bool unpackRecordQuietly(const QByteArray& packed, RecordData& record);
// The packed bytes from their text form (one character per byte).
QByteArray recordTextBytes(const QString& text);

} // namespace korva
