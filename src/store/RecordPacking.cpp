#include "store/RecordPacking.h"

#include "base/MsgBox.h"
#include "common/AsciiText.h"
#include "store/RecordData.h"

#include <QAnyStringView>
#include <QUtf8StringView>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace korva {

namespace {

constexpr qsizetype packedHeadBytes = 3 * 4 + 2;

void put32(char*& at, int32_t value)
{
    qToLittleEndian<int32_t>(value, at);
    at += 4;
}

void putBytes(char*& at, const char* bytes, qsizetype size)
{
    put32(at, int32_t(size));
    if (size > 0)
        std::memcpy(at, bytes, size_t(size));
    at += size;
}

// The head and the field ids; answers where the values go.
char* putHead(QByteArray& packed, const RecordData& record, int32_t count)
{
    char* at = packed.data();
    put32(at, record.Id);
    put32(at, record.FolderId);
    put32(at, record.FormId);
    qToLittleEndian<int16_t>(int16_t(count), at);
    at += 2;
    for (int32_t i = 0; i < count; ++i)
        put32(at, record.FieldIds[size_t(i)]);
    return at;
}

static_assert(std::endian::native == std::endian::little, "four UTF-16 units are narrowed as one word");

// Puts an ASCII text as its bytes, four units at a time: the high byte of every unit is zero, so
// folding each word onto itself a byte down and then two units down leaves the four bytes.
void putAscii(char*& at, const QString& text)
{
    const char16_t* units = QStringView(text).utf16();
    const qsizetype count = text.size();
    put32(at, int32_t(count));
    qsizetype i = 0;
    for (; i + 4 <= count; i += 4) {
        uint64_t word = 0;
        std::memcpy(&word, units + i, 8);
        word |= word >> 8;
        const uint32_t bytes = uint32_t(word & 0xffff) | uint32_t((word >> 16) & 0xffff0000);
        std::memcpy(at + i, &bytes, 4);
    }
    for (; i < count; ++i)
        at[i] = char(units[i]);
    at += count;
}

// The text and the UTF-8 bytes hold the same characters. ASCII bytes are the characters they
// stand for, compared as Latin-1; anything else is decoded as it is compared.
bool sameText(const QString& text, QByteArrayView utf8)
{
    if (isAscii(utf8))
        return QStringView(text) == QLatin1StringView(utf8.data(), utf8.size());
    return QAnyStringView::equal(QStringView(text), QUtf8StringView(utf8));
}

int32_t packedCount(const RecordData& record)
{
    const auto lists = std::min(record.FieldIds.size(), record.Values.size());
    return std::clamp<int32_t>(record.Count, 0, int32_t(std::min<size_t>(lists, size_t(maxRecordValues))));
}

} // namespace

PackedRecordReader::PackedRecordReader(const QByteArray& packed)
    : m_at(packed.constData()), m_end(packed.constData() + packed.size())
{
    if (m_end - m_at < packedHeadBytes)
        return;
    m_id = qFromLittleEndian<int32_t>(m_at);
    m_folderId = qFromLittleEndian<int32_t>(m_at + 4);
    m_formId = qFromLittleEndian<int32_t>(m_at + 8);
    const int16_t count = qFromLittleEndian<int16_t>(m_at + 12);
    m_at += packedHeadBytes;
    if (count < 0 || count > maxRecordValues || m_end - m_at < qsizetype(count) * 4)
        return;
    m_count = count;
    m_fieldIds = m_at;
    m_at += qsizetype(count) * 4;
    m_headRead = true;
}

QByteArray netPackRecord(const RecordData& record)
{
    const int32_t count = packedCount(record);
    // Most texts are ASCII and are copied as they are; only the others are encoded first.
    std::vector<QByteArray> encoded;
    qsizetype size = packedHeadBytes + qsizetype(count) * 8;
    for (int32_t i = 0; i < count; ++i) {
        const QString& value = record.Values[size_t(i)];
        if (isAscii(value)) {
            size += value.size();
            continue;
        }
        if (encoded.empty())
            encoded.resize(size_t(count));
        encoded[size_t(i)] = value.toUtf8();
        size += encoded[size_t(i)].size();
    }
    QByteArray packed(size, Qt::Uninitialized);
    char* at = putHead(packed, record, count);
    for (int32_t i = 0; i < count; ++i) {
        const QString& value = record.Values[size_t(i)];
        if (encoded.empty() || encoded[size_t(i)].isNull()) {
            putAscii(at, value);
        } else {
            putBytes(at, encoded[size_t(i)].constData(), encoded[size_t(i)].size());
        }
    }
    return packed;
}

QByteArray packRecordBytes(const RecordData& record, const char* ends, const char* utf8)
{
    const int32_t count = packedCount(record);
    const auto endOf = [ends](int32_t i) { return qFromLittleEndian<int32_t>(ends + qsizetype(i) * 4); };
    const int32_t total = count > 0 ? endOf(count - 1) : 0;
    QByteArray packed(packedHeadBytes + qsizetype(count) * 8 + total, Qt::Uninitialized);
    char* at = putHead(packed, record, count);
    int32_t start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t end = endOf(i);
        putBytes(at, utf8 + start, end - start);
        start = end;
    }
    return packed;
}

bool packedRecordEquals(const QByteArray& packed, const RecordData& record)
{
    PackedRecordReader in(packed);
    const int32_t count = packedCount(record);
    if (!in.headRead() || in.id() != record.Id || in.folderId() != record.FolderId
        || in.formId() != record.FormId || in.count() != count)
        return false;
    int32_t fieldId = 0;
    QByteArrayView utf8;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.next(fieldId, utf8) || fieldId != record.FieldIds[size_t(i)]
            || !sameText(record.Values[size_t(i)], utf8))
            return false;
    }
    return true;
}

QString netPackRecordText(const RecordData& record) { return QString::fromLatin1(netPackRecord(record)); }

QByteArray recordTextBytes(const QString& text) { return text.toLatin1(); }

bool unpackRecordQuietly(const QByteArray& packed, RecordData& record)
{
    record.PoolSlot = -1;
    record.OwnSlot = -1;
    record.Changed = 0;
    record.NoAccess = 0;
    PackedRecordReader in(packed);
    record.Id = in.id();
    record.FolderId = in.folderId();
    record.FormId = in.formId();
    sizeRecordValues(record, in.count());
    int16_t read = 0;
    int32_t fieldId = 0;
    QByteArrayView utf8;
    while (in.next(fieldId, utf8)) {
        record.FieldIds[size_t(read)] = fieldId;
        record.Values[size_t(read)] = QString::fromUtf8(utf8);
        ++read;
    }
    record.Count = read;
    return in.complete();
}

bool netUnpackRecord(const QByteArray& packed, RecordData& record)
{
    if (unpackRecordQuietly(packed, record))
        return true;
    suMsgBox(QStringLiteral("12netDataToRecord - error"));
    return false;
}

} // namespace korva
