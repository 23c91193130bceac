#include "platform/engine/RecordRules.h"

#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "common/SortKeyTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineFile.h"
#include "platform/engine/RecordView.h"

#include <QByteArrayView>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace korva::engine {

namespace {

constexpr int32_t ownerField = -200;
constexpr int32_t ownLevelsField = -201;
constexpr int32_t groupLevelBase = -100000; // the level of group g is field -(100000 + g)
constexpr int maxSortKeys = 6;

// A stored value read as a whole number the way record values are: halves to even. Plain ASCII,
// the usual stored number, is read in place; its text would hold the same characters.
int64_t wholeNumber(QByteArrayView stored)
{
    const double value = isAscii(stored)
                             ? mathSafeVal(QLatin1StringView(stored.data(), stored.size()))
                             : mathSafeVal(QString::fromUtf8(stored), false);
    return int64_t(std::nearbyint(value));
}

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
    // The values are looked at in place: a read allocates nothing for its rights. Only a record
    // with levels of its own can be refused, so its owner is read only then.
    if (record.bytes(ownLevelsField) != QByteArrayView("1"))
        return RecordRead::Readable; // the folder's level decides, which the store applies
    const QByteArrayView owner = record.bytes(ownerField);
    if (!owner.isEmpty() && wholeNumber(owner) == userId)
        return RecordRead::Readable;
    return wholeNumber(record.bytes(groupLevelBase - groupId)) >= 1 ? RecordRead::Readable
                                                                    : RecordRead::Refused;
}

int32_t recordFolder(const QByteArray& bytes)
{
    RecordView record;
    return record.parse(bytes) ? record.folderId() : 0;
}

void sortRecords(const ElementSource& source, const QString& sortText, const int32_t* ids, int32_t count,
                 int32_t* order)
{
    const SortSpec spec = parseSortText(sortText);
    std::vector<bool> numberKeys;
    for (const SortColumn& column : spec.columns)
        numberKeys.push_back(column.keyKind == numberKeyKind);
    SortKeyTable keys(count, spec.descending, std::move(numberKeys));
    QString value; // reused for every value read
    std::vector<QString> rowKeys(spec.columns.size());
    const QString otherForm = QStringLiteral("-");
    source(ids, count, [&](int32_t row, const QByteArray* bytes, int32_t kind) {
        RecordView record;
        // A record naming another id is damaged, as the store reads it.
        const bool ofForm = bytes && isRecordKind(kind) && record.parse(*bytes) && record.id() == ids[row]
                            && record.formId() == spec.formId;
        for (size_t k = 0; k < spec.columns.size(); ++k) {
            if (!ofForm) {
                rowKeys[k] = otherForm;
                continue;
            }
            record.valueInto(spec.columns[k].fieldId, value);
            rowKeys[k] = glSortKey(value, spec.columns[k].keyKind);
        }
        keys.set(row, rowKeys);
    });
    keys.sort(ids, order);
}

} // namespace korva::engine
