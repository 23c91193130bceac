#include "exchange/ImportedRecords.h"

#include "base/CurrentUser.h"
#include "common/NowStamp.h"
#include "store/FormLookups.h"
#include "store/NewRecord.h"
#include "store/RecordValues.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

namespace {

// Longer outside values are cut: a stored value holds at most this many characters.
constexpr qsizetype maxImportedValue = 32000;
// An initial values text without entries: the start takes no counter numbers, which each record
// takes itself.
const QString noInitialValues = QStringLiteral("\7");

} // namespace

ImportedRecords::ImportedRecords(int16_t formIndex, std::vector<int32_t> columnFields)
    : m_formIndex(formIndex)
    , m_formId(formIndex >= 0 ? formIdAt(formIndex) : 0)
    , m_fields(std::move(columnFields))
{
    m_types.reserve(m_fields.size());
    for (const int32_t field : m_fields)
        m_types.push_back(field != 0 ? qeValueType(m_formIndex, field, false) : vtNone);
    m_pairedColumns
        = size_t(std::count_if(m_fields.cbegin(), m_fields.cend(), [](int32_t field) { return field != 0; }));
}

void ImportedRecords::startAgain(const QString& stamp)
{
    m_start = RecordData {};
    qeInitNewRecord(m_start, m_formId, noInitialValues, gCurUser);
    m_startStamp = stamp;
}

void ImportedRecords::make(const OutsideRow& row, int32_t folderId, RecordData& record)
{
    // The lists keep their room from the record made before.
    std::vector<int32_t> fieldIds = std::move(record.FieldIds);
    std::vector<QString> values = std::move(record.Values);
    record = qeCreateRecord(m_formId);
    if (record.Id <= 0)
        return;
    record.FolderId = folderId;
    const QString stamp = nowStampText();
    if (stamp != m_startStamp)
        startAgain(stamp);
    // Room for the row's values too: the puts below then move nothing to a larger list.
    const size_t entries = m_start.FieldIds.size() + m_pairedColumns;
    fieldIds.reserve(entries);
    fieldIds.assign(m_start.FieldIds.cbegin(), m_start.FieldIds.cend());
    values.clear(); // the last record's texts go before the start's are copied in
    values.reserve(entries);
    values.assign(m_start.Values.cbegin(), m_start.Values.cend());
    record.FieldIds = std::move(fieldIds);
    record.Values = std::move(values);
    record.Count = m_start.Count;
    qeAssignCounters(record, m_formIndex);
    const size_t columns = std::min(row.size(), m_fields.size());
    for (size_t i = 0; i < columns; ++i) {
        const QVariant& cell = row[i];
        if (m_fields[i] == 0 || cell.isNull())
            continue;
        QString value = outsideValueText(cell);
        value.truncate(maxImportedValue);
        qeNormalizeTypedValue(m_types[i], value);
        if (value.isEmpty())
            continue;
        int16_t position = -2; // found, or inserted at its sorted place
        qePutData(record, m_fields[i], std::move(value), position);
    }
}

} // namespace korva
