// Reading the values of a record element in place, without copying its bytes.
#pragma once

#include "common/AsciiText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>

namespace korva::engine {

inline constexpr int maxRecordValues = 10000;

inline int32_t readI32(const char* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A record element: tag, id, form, folder, an i16 count, the ascending field ids, the
// cumulative end offsets of the values, then the value bytes.
class RecordView {
public:
    bool parse(const QByteArray& bytes) { return parse(bytes.constData(), bytes.size()); }
    bool parse(const char* p, qsizetype size)
    {
        constexpr qsizetype headSize = 18;
        if (size < headSize)
            return false;
        m_id = readI32(p + 4);
        m_formId = readI32(p + 8);
        m_folderId = readI32(p + 12);
        int16_t count;
        std::memcpy(&count, p + 16, 2);
        if (count < 0 || count > maxRecordValues || size < headSize + qsizetype(count) * 8)
            return false;
        m_count = count;
        m_fieldIds = p + headSize;
        m_ends = m_fieldIds + 4 * count;
        m_values = m_ends + 4 * count;
        // Ends that never go down, the last within the values, keep every value within them.
        const int64_t valuesSize = p + size - m_values;
        int32_t previous = 0;
        bool ordered = true;
        for (int i = 0; i < count; ++i) {
            const int32_t end = readI32(m_ends + 4 * i);
            ordered &= end >= previous;
            previous = end;
        }
        return ordered && previous <= valuesSize;
    }

    int32_t id() const { return m_id; }
    int32_t formId() const { return m_formId; }
    int32_t folderId() const { return m_folderId; }

    // The value of the field as text; "" when the record has none.
    QString value(int32_t fieldId) const
    {
        QString text;
        return valueInto(fieldId, text) ? text : QString();
    }

    // The stored bytes (UTF-8) of the field's value; null when the record has none.
    QByteArrayView bytes(int32_t fieldId) const
    {
        const int i = indexOf(fieldId);
        return i < 0 ? QByteArrayView() : valueAt(i);
    }

    // The same, looking first where the caller found the field last (position, updated): the
    // records of a form mostly hold their fields in the same places.
    QByteArrayView bytes(int32_t fieldId, int& position) const
    {
        if (position >= m_count || readI32(m_fieldIds + 4 * position) != fieldId) {
            position = indexOf(fieldId);
            if (position < 0) {
                position = 0;
                return QByteArrayView();
            }
        }
        return valueAt(position);
    }

    // The value as text into out, reusing its storage, so that a scan over many records
    // allocates nothing for values of plain ASCII; false when the record has no value for the
    // field.
    bool valueInto(int32_t fieldId, QString& out) const
    {
        const QByteArrayView stored = bytes(fieldId);
        if (!isAscii(stored)) {
            out = QString::fromUtf8(stored);
            return true;
        }
        out.resize(stored.size());
        QChar* chars = out.data();
        for (qsizetype k = 0; k < stored.size(); ++k)
            chars[k] = QLatin1Char(stored[k]);
        return !stored.isNull();
    }

private:
    int indexOf(int32_t fieldId) const
    {
        for (int i = 0; i < m_count; ++i)
            if (readI32(m_fieldIds + 4 * i) == fieldId)
                return i;
        return -1;
    }

    QByteArrayView valueAt(int i) const
    {
        const int32_t start = i ? readI32(m_ends + 4 * (i - 1)) : 0;
        return QByteArrayView(m_values + start, readI32(m_ends + 4 * i) - start);
    }

    int32_t m_id = 0;
    int32_t m_formId = 0;
    int32_t m_folderId = 0;
    int m_count = 0;
    const char* m_fieldIds = nullptr;
    const char* m_ends = nullptr;
    const char* m_values = nullptr;
};

} // namespace korva::engine
