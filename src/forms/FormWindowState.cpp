#include "forms/FormWindowState.h"

#include "common/ParamString.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/ValueType.h"

#include <QObject>
#include <QWidget>

#include <unordered_map>

namespace korva {

namespace {

// Node-based, so a state stays where it is while states of other windows come and go: callers
// hold the reference across calls that reach other windows.
std::unordered_map<const QObject*, FormWindowState>& states()
{
    static std::unordered_map<const QObject*, FormWindowState> table;
    return table;
}

// Old values are kept for the fields a change action compares as text: texts, dates, check
// boxes, times and numbers.
bool keepsOldValue(int valueType)
{
    return valueType == vtText || valueType == vtDate || valueType == vtCheck || valueType == vtTime
        || valueType == vtNumber;
}

} // namespace

FormWindowState& formWindowState(QWidget* window)
{
    auto& table = states();
    auto found = table.find(window);
    if (found != table.end())
        return found->second;
    if (window)
        QObject::connect(window, &QObject::destroyed, window, [](QObject* gone) { states().erase(gone); });
    return table.emplace(window, FormWindowState {}).first->second;
}

void frRememberOldValue(QWidget* window, const RecordData& record, int16_t formIndex, int32_t fieldId)
{
    if (!keepsOldValue(qeValueType(formIndex, fieldId, false)))
        return;
    ParSet(formWindowState(window).FormOldValsParSS, QString::number(fieldId),
        qeFieldText(record, fieldId, false, false, QString()));
}

void frRememberOldValue(QWidget* window, const RecordData& record, int32_t fieldId)
{
    frRememberOldValue(window, record, frFormIndex(record.FormId), fieldId);
}

} // namespace korva
