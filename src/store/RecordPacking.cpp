/*
 * Turns a record into one block of little-endian bytes and back. Packing measures the value texts
 * first, allocates the block once and fills it front to back: head, field ids, then each length
 * with its text. Unpacking goes through PackedRecordReader, which checks the head when it is
 * constructed and each length as it steps, so a block cut short ends the reading early. The quiet
 * and the reporting unpacker share that path and differ only in the message.
 */
#include "store/RecordPacking.h"

#include "base/MsgBox.h"
#include "common/AsciiText.h"
#include "store/RecordData.h"
#include "store/StoredRecordForm.h"

#include <QtEndian>

namespace korva {

namespace {

constexpr qsizetype packedHeadBytes = 3 * 4 + 2;

void put32(char*& at, int32_t value)
{
    qToLittleEndian<int32_t>(value, at);
    at += 4;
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

} // namespace

// Fewer than 14 bytes leave all numbers 0. With an impossible count or field ids cut short, the
// three ids are kept but count() stays 0 and next() gives nothing.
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
    // The count is checked before m_fieldIds is set, because next() reads field ids without a
    // bounds check of its own.
    if (count < 0 || count > maxRecordValues || m_end - m_at < qsizetype(count) * 4)
        return;
    m_count = count;
    m_fieldIds = m_at;
    m_at += qsizetype(count) * 4;
    m_headRead = true;
}

QByteArray netPackRecord(const RecordData& record)
{
    const int16_t count = packableValueCount(record);
    const RecordTextBytes texts(record, count);
    // Each value takes 8 bytes besides its text, 4 for the id and 4 for the length: "ab" and "é"
    // need 14 + 16 + 4 = 34 bytes. The block starts uninitialized, so every byte must be written
    // below.
    QByteArray packed(packedHeadBytes + qsizetype(count) * 8 + texts.total(), Qt::Uninitialized);
    char* at = putHead(packed, record, count);
    for (int16_t i = 0; i < count; ++i) {
        // The text goes in first, 4 bytes ahead, since its length is known only then; put32 fills
        // the gap and moves on to the text.
        const qsizetype length = texts.put(at + 4, i);
        put32(at, int32_t(length));
        at += length;
    }
    return packed;
}

// Latin-1 maps each byte to the character of the same code, so recordTextBytes gets the bytes back
// unchanged.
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
        record.Values[size_t(read)] = textOfUtf8(utf8);
        ++read;
    }
    // Lists are sized for the announced count, but Count covers only the values read whole.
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
