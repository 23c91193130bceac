/*
 * Keeps two independent notes of what formulas read. One is a map from record id to fields and the
 * formula fields using them, filled by noteFieldUse; the other is the text gDatabase.depText, to
 * which qeNoteDependency appends while one table cell is computed. Clearing empties both.
 */
#include "store/FieldDependencies.h"

#include "store/Database.h"
#include "store/RecordData.h"

#include <QHash>

#include <algorithm>

namespace korva {

namespace {

// Grows in steps so that noting many fields does not reallocate each time.
constexpr size_t dependencyGrowth = 15;

QHash<int32_t, std::vector<FieldDependency>>& dependencies()
{
    static QHash<int32_t, std::vector<FieldDependency>> byRecord;
    return byRecord;
}

} // namespace

void qeNoteDependency(const RecordData& record, int32_t fieldId)
{
    if (gDatabase.depCollecting != -1)
        return;
    QString entry;
    // With record 7 and target field 40, reading field 12 of record 7 adds "&12:40&" and reading
    // any field of record 9 adds "*9:40*". The target field itself adds nothing.
    if (record.Id != gDatabase.depRecordId)
        entry = u'*' + QString::number(record.Id) + u':' + QString::number(gDatabase.depTargetField) + u'*';
    else if (fieldId != gDatabase.depTargetField)
        entry = u'&' + QString::number(fieldId) + u':' + QString::number(gDatabase.depTargetField) + u'&';
    // The marks at both ends make the search exact: "*9:40*" is not found inside "*19:40*".
    if (!entry.isEmpty() && !gDatabase.depText.contains(entry))
        gDatabase.depText += entry;
}

bool noteFieldUse(const RecordData& record, int32_t fieldId, int32_t formulaFieldId)
{
    if (record.Id <= 0)
        return false;
    std::vector<FieldDependency>& list = dependencies()[record.Id];
    auto entry = std::find_if(list.begin(), list.end(), [&](const FieldDependency& d) { return d.FieldId == fieldId; });
    if (entry == list.end()) {
        if (list.size() == list.capacity())
            list.reserve(list.size() + dependencyGrowth);
        list.push_back({fieldId, {formulaFieldId}});
        return true;
    }
    if (std::find(entry->FormulaFieldIds.begin(), entry->FormulaFieldIds.end(), formulaFieldId)
        == entry->FormulaFieldIds.end())
        entry->FormulaFieldIds.push_back(formulaFieldId);
    return true;
}

const std::vector<FieldDependency>& fieldDependencies(int32_t recordId)
{
    static const std::vector<FieldDependency> none;
    const auto it = dependencies().constFind(recordId);
    // The reference points into the map, so use it before the next noteFieldUse or clear.
    return it == dependencies().constEnd() ? none : *it;
}

void clearFieldDependencies()
{
    dependencies().clear();
    gDatabase.depText.clear();
}

} // namespace korva
