#include "platform/engine/RecordRules.h"

#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineFile.h"
#include "platform/engine/RecordView.h"

#include <QByteArrayView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korva::engine {

namespace {

constexpr int32_t ownerField = -200;
constexpr int32_t ownLevelsField = -201;
constexpr int32_t groupLevelBase = -100000; // the level of group g is field -(100000 + g)
constexpr int maxSortKeys = 6;

// A value read as a whole number the way record values are: halves to even.
int64_t wholeNumber(const QString& text) { return int64_t(std::nearbyint(mathSafeVal(text, false))); }

struct SortKey {
    int32_t fieldId = 0;
    int kind = 0; // glSortKey kind: 1 number, 0 text
    bool descending = false;
};

struct SortSpec {
    int32_t formId = 0;
    std::vector<SortKey> keys;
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
        SortKey key;
        key.fieldId = parts[2 + 3 * k].toInt(&okField);
        const int kind = parts[3 + 3 * k].toInt(&okKind);
        key.descending = parts[4 + 3 * k].toInt(&okDesc) == 1;
        if (!okField || !okKind || !okDesc || (kind != 1 && kind != 2))
            raise(QStringLiteral("bad sort text: ") + text);
        key.kind = kind == 1 ? 1 : 0;
        spec.keys.push_back(key);
    }
    return spec;
}

// Sort keys of every record kept back to back in one buffer: a million records with two
// keys each stay in a few tens of megabytes.
class KeyTable {
public:
    KeyTable(int32_t rows, int columns) : m_columns(columns)
    {
        const size_t cells = size_t(rows) * size_t(columns);
        m_spans.reserve(cells);
        m_text.reserve(cells * typicalKeyBytes);
    }
    void add(const QString& key)
    {
        const QByteArray utf8 = key.toUtf8();
        m_spans.push_back({m_text.size(), size_t(utf8.size())});
        m_text.append(utf8.constData(), size_t(utf8.size()));
    }
    std::string_view at(int32_t row, int column) const
    {
        const Span& s = m_spans[size_t(row) * size_t(m_columns) + size_t(column)];
        return {m_text.data() + s.start, s.length};
    }

private:
    static constexpr size_t typicalKeyBytes = 32; // a number key is 31
    struct Span {
        size_t start;
        size_t length;
    };
    int m_columns;
    std::string m_text;
    std::vector<Span> m_spans;
};

std::string_view idText(int32_t id, char (&buffer)[16])
{
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, id);
    return {buffer, size_t(r.ptr - buffer)};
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
    return recordAccess(record, groupId, userId);
}

int32_t recordAccess(const RecordView& record, int32_t groupId, int32_t userId)
{
    if (groupId == 0 && userId == 0)
        return RecordRead::Readable;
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
    const int columns = int(spec.keys.size());
    KeyTable keys(count, columns);
    QByteArray bytes;
    const QString otherForm = QStringLiteral("-");
    for (int32_t row = 0; row < count; ++row) {
        int32_t kind = 0;
        RecordView record;
        const bool ofForm = file.readElement(ids[row], bytes, &kind) && isRecordKind(kind) && record.parse(bytes)
                            && record.formId() == spec.formId;
        for (const SortKey& key : spec.keys)
            keys.add(ofForm ? glSortKey(record.value(key.fieldId), key.kind) : otherForm);
        order[row] = row;
    }
    std::stable_sort(order, order + count, [&](int32_t a, int32_t b) {
        for (int k = 0; k < columns; ++k) {
            const int c = keys.at(a, k).compare(keys.at(b, k));
            if (c != 0)
                return spec.keys[size_t(k)].descending ? c > 0 : c < 0;
        }
        char bufferA[16], bufferB[16];
        return idText(ids[a], bufferA) < idText(ids[b], bufferB); // ties: the id as text
    });
}

} // namespace korva::engine
