#include "forms/FormWindowState.h"

#include "common/ParamString.h"
#include "store/RecordLookup.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace korva {

namespace {

QHash<const QObject*, FormWindowState>& states()
{
    static QHash<const QObject*, FormWindowState> table;
    return table;
}

} // namespace

FormWindowState& formWindowState(QWidget* window)
{
    auto& table = states();
    auto found = table.find(window);
    if (found != table.end())
        return *found;
    if (window)
        QObject::connect(window, &QObject::destroyed, window, [](QObject* gone) { states().remove(gone); });
    return *table.insert(window, FormWindowState{});
}

void frRememberOldValue(QWidget* window, const RecordData& record, int32_t fieldId)
{
    ParSet(formWindowState(window).FormOldValsParSS, QString::number(fieldId),
        qeFieldText(record, fieldId, false, false, QString()));
}

} // namespace korva
