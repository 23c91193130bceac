// The packed form of a record that sharing peers exchange:
// i32 id, folder id, form id, i16 value count, the field ids (i32 each), then per value an
// i32 byte length and the value's UTF-8 bytes. All numbers little-endian.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <cstdint>

namespace korva {

struct RecordData;

// At most maxRecordValues values are packed, as many as the record's lists hold.
QByteArray netPackRecord(const RecordData& record);
// The same bytes as a text of one character per byte (for change messages).
QString netPackRecordText(const RecordData& record);

// Fills the record from packed bytes; its slots are -1 and its flags cleared. A damaged buffer
// shows "12netDataToRecord - error", keeps what could be read and answers false.
[[nodiscard]] bool netUnpackRecord(const QByteArray& packed, RecordData& record);
// The record from packed bytes without any message; false when the buffer is damaged.
[[nodiscard]] bool unpackRecordQuietly(const QByteArray& packed, RecordData& record);

// Reads a packed record in place: its head, then value by value without copying the texts.
class PackedRecordReader {
public:
    explicit PackedRecordReader(const QByteArray& packed);
    // It reads the bytes where they are, so they must outlive it.
    explicit PackedRecordReader(QByteArray&&) = delete;
    // False when the head or the field ids are cut short, or the count is impossible.
    bool headRead() const { return m_headRead; }
    int32_t id() const { return m_id; }
    int32_t folderId() const { return m_folderId; }
    int32_t formId() const { return m_formId; }
    // The values the head announces (0 when it was not read).
    int16_t count() const { return m_count; }
    // The next value; false after the last one or at bytes cut short.
    bool next(int32_t& fieldId, QByteArrayView& utf8)
    {
        if (!m_headRead || m_next >= m_count || m_end - m_at < 4)
            return false;
        const int32_t length = qFromLittleEndian<int32_t>(m_at);
        if (length < 0 || m_end - m_at - 4 < length)
            return false;
        fieldId = qFromLittleEndian<int32_t>(m_fieldIds + qsizetype(m_next) * 4);
        utf8 = QByteArrayView(m_at + 4, length);
        m_at += 4 + qsizetype(length);
        ++m_next;
        return true;
    }
    // True once every announced value was read whole.
    bool complete() const { return m_headRead && m_next == m_count; }

private:
    const char* m_at = nullptr;
    const char* m_end = nullptr;
    const char* m_fieldIds = nullptr;
    bool m_headRead = false;
    int32_t m_id = 0, m_folderId = 0, m_formId = 0;
    int16_t m_count = 0;
    int16_t m_next = 0;
};

// The packed bytes from their text form (one character per byte).
QByteArray recordTextBytes(const QString& text);

} // namespace korva
