/*
 * Writes a sort setting into a parameter text only when its key is absent.
 */
#include "store/DefaultSort.h"

#include "common/ParamString.h"

namespace korva {

void neSetDefaultSort(QString& params, const QString& key, int32_t formId, int32_t fieldId, const QVariant& descending)
{
    // Called for gParFound alone, which tells an absent key from an empty value.
    ParGet(params, key);
    if (gParFound)
        return;
    const bool down = descending.typeId() == QMetaType::Bool ? descending.toBool()
                                                             : descending.toString() == u"1" || descending.toString() == u"-1";
    // Form 3, field 12, descending gives "3;12z".
    ParSet(params, key, QString::number(formId) + u';' + QString::number(fieldId) + (down ? QStringLiteral("z") : QString()));
}

} // namespace korva
