// A record in the form its element stores it, less the element's tag: i32 id, form id, folder id,
// i16 value count, the field ids (i32 each), the values' cumulative end offsets (i32 each), then
// the values' UTF-8 bytes back to back. All numbers little-endian. The record cache holds records
// in this form: a record read is cached as a copy of the bytes read, and a cached record is
// written as it is held.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <vector>

namespace korva {

struct RecordData;

inline constexpr qsizetype storedHeadBytes = 3 * 4 + 2;

// At most maxRecordValues values, as many as the record's lists hold.
QByteArray storedRecordForm(const RecordData& record);
// True when the record's stored form would be these bytes: the same id, form, folder, field ids
// and texts, compared in place.
bool storedFormEquals(const QByteArray& form, const RecordData& record);
// Fills the record from its stored form; its slots are -1 and its flags cleared. Damaged bytes
// leave it without values and answer false.
[[nodiscard]] bool unpackStoredForm(const QByteArray& form, RecordData& record);
// Puts count values into the record's lists, which hold room for them: the field ids at ids, the
// texts at texts, value i ending at the i-th offset at ends (offsets that do not go back).
void putStoredValues(RecordData& record, int16_t count, const char* ids, const char* ends, const char* texts);

// The UTF-8 bytes of a record's first count texts, for packing them: ASCII texts, most of them,
// are narrowed where they go; only the others are encoded, here.
class RecordTextBytes {
public:
    RecordTextBytes(const RecordData& record, int16_t count);
    // The bytes of all the texts.
    qsizetype total() const { return m_total; }
    // Writes text i's bytes at out; answers how many.
    qsizetype put(char* out, int16_t i) const;

private:
    const RecordData& m_record;
    std::vector<QByteArray> m_encoded;
    qsizetype m_total = 0;
};

// Reads a record's stored form in place.
class StoredRecordReader {
public:
    explicit StoredRecordReader(const QByteArray& form);
    // It reads the bytes where they are, so they must outlive it.
    explicit StoredRecordReader(QByteArray&&) = delete;
    // False when the bytes are cut short, the count is impossible or an end offset goes back.
    bool valid() const { return m_valid; }
    int32_t id() const { return m_id; }
    int32_t formId() const { return m_formId; }
    int32_t folderId() const { return m_folderId; }
    // The values (0 when the form is not valid).
    int16_t count() const { return m_count; }
    const char* fieldIds() const { return m_fieldIds; }
    const char* ends() const { return m_ends; }
    const char* texts() const { return m_texts; }
    // The bytes of all the values.
    QByteArrayView allTexts() const { return QByteArrayView(m_texts, m_textBytes); }
    int32_t fieldId(int16_t i) const { return at(m_fieldIds, i); }
    QByteArrayView value(int16_t i) const
    {
        const int32_t start = i > 0 ? at(m_ends, int16_t(i - 1)) : 0;
        return QByteArrayView(m_texts + start, at(m_ends, i) - start);
    }

private:
    static int32_t at(const char* numbers, int16_t i)
    {
        int32_t value = 0;
        std::memcpy(&value, numbers + qsizetype(i) * 4, 4);
        return value;
    }

    bool m_valid = false;
    int32_t m_id = 0, m_formId = 0, m_folderId = 0;
    int16_t m_count = 0;
    const char* m_fieldIds = nullptr;
    const char* m_ends = nullptr;
    const char* m_texts = nullptr;
    int32_t m_textBytes = 0;
};

} // namespace korva
