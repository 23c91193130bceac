#include "platform/engine/RecordRules.h"

#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "common/SortKeyTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineFile.h"

#include <QByteArrayView>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace korva::engine {

namespace {

constexpr int32_t ownerField = -200;
constexpr int32_t ownLevelsField = -201;
constexpr int32_t groupLevelBase = -100000; // the level of group g is field -(100000 + g)
constexpr int maxValues = 10000;
constexpr int maxSortKeys = 6;

int32_t readI32(const char* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A record element: tag, id, form, folder, an i16 count, the ascending field ids, the
// cumulative end offsets of the values, then the value bytes.
class RecordView {
public:
    bool parse(const QByteArray& bytes)
    {
        constexpr qsizetype headSize = 18;
        if (bytes.size() < headSize)
            return false;
        const char* p = bytes.constData();
        m_id = readI32(p + 4);
        m_formId = readI32(p + 8);
        m_folderId = readI32(p + 12);
        int16_t count;
        std::memcpy(&count, p + 16, 2);
        if (count < 0 || count > maxValues || bytes.size() < headSize + qsizetype(count) * 8)
            return false;
        m_count = count;
        m_fieldIds = p + headSize;
        m_ends = m_fieldIds + 4 * count;
        m_values = m_ends + 4 * count;
        const int64_t valuesSize = bytes.constData() + bytes.size() - m_values;
        int32_t previous = 0;
        for (int i = 0; i < count; ++i) {
            const int32_t end = readI32(m_ends + 4 * i);
            if (end < previous || end > valuesSize)
                return false;
            previous = end;
        }
        return true;
    }

    int32_t id() const { return m_id; }
    int32_t formId() const { return m_formId; }
    int32_t folderId() const { return m_folderId; }

    // The value of the field as text; "" when the record has none.
    QString value(int32_t fieldId) const
    {
        for (int i = 0; i < m_count; ++i) {
            if (readI32(m_fieldIds + 4 * i) != fieldId)
                continue;
            const int32_t start = i ? readI32(m_ends + 4 * (i - 1)) : 0;
            return QString::fromUtf8(m_values + start, readI32(m_ends + 4 * i) - start);
        }
        return {};
    }

private:
    int32_t m_id = 0;
    int32_t m_formId = 0;
    int32_t m_folderId = 0;
    int m_count = 0;
    const char* m_fieldIds = nullptr;
    const char* m_ends = nullptr;
    const char* m_values = nullptr;
};

// A value read as a whole number the way record values are: halves to even.
int64_t wholeNumber(const QString& text) { return int64_t(std::nearbyint(mathSafeVal(text, false))); }

// Kinds of the engine sort text and the glSortKey kind each one keys by.
constexpr int sortKinds[] = {1, 0, 2, 3}; // 1 number, 2 text, 3 date, 4 time

struct SortColumn {
    int32_t fieldId = 0;
    int keyKind = 0; // glSortKey kind
};

struct SortSpec {
    int32_t formId = 0;
    std::vector<SortColumn> columns;
    std::vector<bool> descending;
};

SortSpec parseSortText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    bool ok = false;
    SortSpec spec;
    spec.formId = parts.value(0).toInt(&ok);
    const int keyCount = ok ? parts.value(1).toInt(&ok) : 0;
    if (!ok || keyCount < 1 || keyCount > maxSortKeys || parts.size() < 2 + 3 * keyCount)
        raise(QStringLiteral("bad sort text: ") + text);
    for (int k = 0; k < keyCount; ++k) {
        bool okField = false, okKind = false, okDesc = false;
        SortColumn column;
        column.fieldId = parts[2 + 3 * k].toInt(&okField);
        const int kind = parts[3 + 3 * k].toInt(&okKind);
        const bool descending = parts[4 + 3 * k].toInt(&okDesc) == 1;
        if (!okField || !okKind || !okDesc || kind < 1 || kind > int(std::size(sortKinds)))
            raise(QStringLiteral("bad sort text: ") + text);
        column.keyKind = sortKinds[kind - 1];
        spec.columns.push_back(column);
        spec.descending.push_back(descending);
    }
    return spec;
}

} // namespace

bool isRecordKind(int32_t kind) { return kind >= 0x30000001 && kind <= 0x30000003; }

int32_t recordAccess(const QByteArray& bytes, int32_t groupId, int32_t userId)
{
    if (groupId == 0 && userId == 0)
        return RecordRead::Readable;
    RecordView record;
    if (!record.parse(bytes))
        return RecordRead::Refused; // nothing of a damaged record is shown to a restricted user
    const QString owner = record.value(ownerField);
    if (!owner.isEmpty() && wholeNumber(owner) == userId)
        return RecordRead::Readable;
    if (record.value(ownLevelsField) == QLatin1String("1"))
        return wholeNumber(record.value(groupLevelBase - groupId)) >= 1 ? RecordRead::Readable : RecordRead::Refused;
    return RecordRead::Readable; // the folder's level decides, which the store applies
}

int32_t recordFolder(const QByteArray& bytes)
{
    RecordView record;
    return record.parse(bytes) ? record.folderId() : 0;
}

void sortRecords(EngineFile& file, const QString& sortText, const int32_t* ids, int32_t count, int32_t* order)
{
    const SortSpec spec = parseSortText(sortText);
    SortKeyTable keys(count, spec.descending);
    QByteArray bytes;
    const QString otherForm = QStringLiteral("-");
    for (int32_t row = 0; row < count; ++row) {
        int32_t kind = 0;
        RecordView record;
        // A record naming another id is damaged, as the store reads it.
        const bool ofForm = file.readElement(ids[row], bytes, &kind) && isRecordKind(kind) && record.parse(bytes)
                            && record.id() == ids[row] && record.formId() == spec.formId;
        for (const SortColumn& column : spec.columns)
            keys.add(ofForm ? glSortKey(record.value(column.fieldId), column.keyKind) : otherForm);
    }
    keys.sort(ids, order);
}

} // namespace korva::engine
