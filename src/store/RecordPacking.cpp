#include "store/RecordPacking.h"

#include "base/MsgBox.h"
#include "store/RecordData.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace korva {

namespace {

constexpr qsizetype packedHeadBytes = 3 * 4 + 2;

void put32(char*& at, int32_t value)
{
    qToLittleEndian<int32_t>(value, at);
    at += 4;
}

// Reads from a bounded buffer; every read past its end fails and leaves the value 0.
class PackedReader {
public:
    explicit PackedReader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}
    bool read32(int32_t& value)
    {
        value = 0;
        if (m_end - m_at < 4)
            return false;
        value = qFromLittleEndian<int32_t>(m_at);
        m_at += 4;
        return true;
    }
    bool read16(int16_t& value)
    {
        value = 0;
        if (m_end - m_at < 2)
            return false;
        value = qFromLittleEndian<int16_t>(m_at);
        m_at += 2;
        return true;
    }
    bool readText(int32_t length, QString& text)
    {
        if (length < 0 || m_end - m_at < length)
            return false;
        text = QString::fromUtf8(m_at, length);
        m_at += length;
        return true;
    }

private:
    const char* m_at;
    const char* m_end;
};

} // namespace

QByteArray netPackRecord(const RecordData& record)
{
    const int32_t count = std::clamp<int32_t>(record.Count, 0, int32_t(std::min(record.FieldIds.size(), record.Values.size())));
    std::vector<QByteArray> values;
    values.resize(size_t(count));
    qsizetype size = packedHeadBytes + qsizetype(count) * 8;
    for (int32_t i = 0; i < count; ++i) {
        values[size_t(i)] = record.Values[size_t(i)].toUtf8();
        size += values[size_t(i)].size();
    }
    QByteArray packed(size, Qt::Uninitialized);
    char* at = packed.data();
    put32(at, record.Id);
    put32(at, record.FolderId);
    put32(at, record.FormId);
    qToLittleEndian<int16_t>(int16_t(count), at);
    at += 2;
    for (int32_t i = 0; i < count; ++i)
        put32(at, record.FieldIds[size_t(i)]);
    for (const QByteArray& value : values) {
        put32(at, int32_t(value.size()));
        if (!value.isEmpty())
            std::memcpy(at, value.constData(), size_t(value.size()));
        at += value.size();
    }
    return packed;
}

QString netPackRecordText(const RecordData& record) { return QString::fromLatin1(netPackRecord(record)); }

QByteArray recordTextBytes(const QString& text) { return text.toLatin1(); }

bool unpackRecordQuietly(const QByteArray& packed, RecordData& record)
{
    record.PoolSlot = -1;
    record.OwnSlot = -1;
    record.Changed = 0;
    record.NoAccess = 0;
    PackedReader in(packed);
    int16_t count = 0;
    bool ok = in.read32(record.Id) && in.read32(record.FolderId) && in.read32(record.FormId) && in.read16(count);
    if (count < 0 || count > maxRecordValues) {
        ok = false;
        count = 0;
    }
    sizeRecordValues(record, count);
    for (int16_t i = 0; ok && i < count; ++i)
        ok = in.read32(record.FieldIds[size_t(i)]);
    int16_t read = 0;
    while (ok && read < count) {
        int32_t length = 0;
        ok = in.read32(length) && in.readText(length, record.Values[size_t(read)]);
        if (ok)
            ++read;
    }
    record.Count = read;
    return ok;
}

bool netUnpackRecord(const QByteArray& packed, RecordData& record)
{
    if (unpackRecordQuietly(packed, record))
        return true;
    suMsgBox(QStringLiteral("12netDataToRecord - error"));
    return false;
}

} // namespace korva
