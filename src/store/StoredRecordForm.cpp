/*
 * Packs a record into one byte array and reads it back. The form is a 14-byte head (record, form
 * and folder id, then the value count), the field ids, one end offset per value, and the UTF-8
 * texts without separators. Writing first assumes ASCII and starts over with encodedForm when a
 * value is not. Reading goes through StoredRecordReader, which checks the count and offsets before
 * the values are used; storedFormEquals compares through it without unpacking the record.
 */
#include "store/StoredRecordForm.h"

#include "common/AsciiText.h"
#include "store/RecordData.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <bit>

namespace korva {

namespace {

static_assert(std::endian::native == std::endian::little, "the stored form's numbers are copied as they are");

// The text and the UTF-8 bytes hold the same characters. ASCII bytes are the characters they
// stand for, compared as Latin-1; anything else is decoded as it is compared.
bool sameText(const QString& text, QByteArrayView utf8)
{
    if (isAscii(utf8))
        return QStringView(text) == QLatin1StringView(utf8.data(), utf8.size());
    return QAnyStringView::equal(QStringView(text), QUtf8StringView(utf8));
}

template <class T> void put(char*& at, T value)
{
    // The end offsets start at 14 + 4 x count, which is not a multiple of 4, so the bytes are
    // copied instead of written through an int32_t pointer.
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

// The head and the field ids; answers where the end offsets go.
char* putHead(QByteArray& form, const RecordData& record, int16_t count)
{
    char* at = form.data();
    put(at, record.Id);
    put(at, record.FormId);
    put(at, record.FolderId);
    put(at, count);
    if (count > 0)
        std::memcpy(at, record.FieldIds.data(), size_t(count) * 4);
    return at + qsizetype(count) * 4;
}

// The form of a record with texts beyond ASCII, whose UTF-8 bytes are counted first.
QByteArray encodedForm(const RecordData& record, int16_t count)
{
    const RecordTextBytes texts(record, count);
    QByteArray form(storedHeadBytes + qsizetype(count) * 8 + texts.total(), Qt::Uninitialized);
    char* ends = putHead(form, record, count);
    char* textsAt = ends + qsizetype(count) * 4;
    int32_t end = 0;
    for (int16_t i = 0; i < count; ++i) {
        end += int32_t(texts.put(textsAt + end, i));
        put(ends, end);
    }
    return form;
}

} // namespace

RecordTextBytes::RecordTextBytes(const RecordData& record, int16_t count) : m_record(record)
{
    // m_encoded stays empty while all values are ASCII. The first other value gives it one entry
    // per value, and an entry left null marks an ASCII value for put.
    for (int16_t i = 0; i < count; ++i) {
        const QString& value = record.Values[size_t(i)];
        if (isAscii(value)) {
            m_total += value.size();
            continue;
        }
        if (m_encoded.empty())
            m_encoded.resize(size_t(count));
        m_encoded[size_t(i)] = value.toUtf8();
        m_total += m_encoded[size_t(i)].size();
    }
}

qsizetype RecordTextBytes::put(char* out, int16_t i) const
{
    if (m_encoded.empty() || m_encoded[size_t(i)].isNull()) {
        const QString& value = m_record.Values[size_t(i)];
        narrowIfAscii(out, value); // ASCII, as the constructor found
        return value.size();
    }
    const QByteArray& utf8 = m_encoded[size_t(i)];
    std::memcpy(out, utf8.constData(), size_t(utf8.size()));
    return utf8.size();
}

StoredRecordReader::StoredRecordReader(const QByteArray& form)
{
    const char* at = form.constData();
    const qsizetype size = form.size();
    if (size < storedHeadBytes)
        return;
    std::memcpy(&m_id, at, 4);
    std::memcpy(&m_formId, at + 4, 4);
    std::memcpy(&m_folderId, at + 8, 4);
    int16_t count = 0;
    std::memcpy(&count, at + 12, 2);
    // The ids and offsets take 8 bytes a value; this must hold before the pointers below are set,
    // or they could lie beyond the form.
    if (count < 0 || count > maxRecordValues || size - storedHeadBytes < qsizetype(count) * 8)
        return;
    m_fieldIds = at + storedHeadBytes;
    m_ends = m_fieldIds + qsizetype(count) * 4;
    m_texts = m_ends + qsizetype(count) * 4;
    const qsizetype textBytes = at + size - m_texts;
    int32_t previous = 0;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t end = this->at(m_ends, i);
        // With 4 text bytes, ends 2, 4 pass, while 3, 2 and 2, 5 fail. Equal ends are allowed and
        // mean an empty text.
        if (end < previous || end > textBytes)
            return;
        previous = end;
    }
    // Set only after every offset has passed; the three ids above are filled even when the form
    // turns out invalid.
    m_count = count;
    // The last end, not the space available: bytes after the last text are not counted and do not
    // make the form invalid.
    m_textBytes = previous;
    m_valid = true;
}

QByteArray storedRecordForm(const RecordData& record)
{
    const int16_t count = packableValueCount(record);
    // Texts are mostly all ASCII: a byte each, narrowed in one pass that checks them too.
    qsizetype units = 0;
    // Counts UTF-16 units, which equal the UTF-8 bytes only for ASCII.
    for (int16_t i = 0; i < count; ++i)
        units += record.Values[size_t(i)].size();
    QByteArray form(storedHeadBytes + qsizetype(count) * 8 + units, Qt::Uninitialized);
    char* ends = putHead(form, record, count);
    char* texts = ends + qsizetype(count) * 4;
    int32_t end = 0;
    for (int16_t i = 0; i < count; ++i) {
        const QString& value = record.Values[size_t(i)];
        // The buffer is too small from here on, as "é" is one unit but two bytes, so the
        // half-written form is dropped.
        if (!narrowIfAscii(texts + end, value))
            return encodedForm(record, count);
        end += int32_t(value.size());
        put(ends, end);
    }
    return form;
}

bool storedFormEquals(const QByteArray& form, const RecordData& record)
{
    const StoredRecordReader in(form);
    const int16_t count = packableValueCount(record);
    // The counts are compared before the field ids, so that memcmp stays inside both lists.
    if (!in.valid() || in.id() != record.Id || in.formId() != record.FormId || in.folderId() != record.FolderId
        || in.count() != count
        || (count > 0 && std::memcmp(in.fieldIds(), record.FieldIds.data(), size_t(count) * 4) != 0))
        return false;
    for (int16_t i = 0; i < count; ++i) {
        if (!sameText(record.Values[size_t(i)], in.value(i)))
            return false;
    }
    return true;
}

void putStoredValues(RecordData& record, int16_t count, const char* ids, const char* ends, const char* texts)
{
    if (count <= 0)
        return;
    // The record must already have room for count entries, which unpackStoredForm ensures with
    // sizeRecordValues.
    std::memcpy(record.FieldIds.data(), ids, size_t(count) * 4);
    int32_t start = 0;
    int32_t total = 0;
    std::memcpy(&total, ends + qsizetype(count - 1) * 4, 4);
    // One look tells whether every text is ASCII, as a record's texts mostly all are.
    const bool ascii = isAscii(QByteArrayView(texts, total));
    for (int16_t i = 0; i < count; ++i) {
        int32_t end = 0;
        std::memcpy(&end, ends + qsizetype(i) * 4, 4);
        // Each text starts where the one before ended: ends 2, 4 give bytes 0 to 1 and 2 to 3.
        const QByteArrayView utf8(texts + start, end - start);
        record.Values[size_t(i)] = ascii ? latin1Text(utf8) : textOfUtf8(utf8);
        start = end;
    }
}

bool unpackStoredForm(const QByteArray& form, RecordData& record)
{
    // The stored form holds none of these four, so a reused record would otherwise keep its old
    // ones.
    record.PoolSlot = -1;
    record.OwnSlot = -1;
    record.Changed = 0;
    record.NoAccess = 0;
    const StoredRecordReader in(form);
    record.Id = in.id();
    record.FormId = in.formId();
    record.FolderId = in.folderId();
    sizeRecordValues(record, in.count());
    putStoredValues(record, in.count(), in.fieldIds(), in.ends(), in.texts());
    // A false answer comes after the record was overwritten; its earlier content is gone either
    // way.
    return in.valid();
}

} // namespace korva
