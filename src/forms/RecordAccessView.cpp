// The least version the action language needs until records are shown in input forms: a
// record is titled by its id and no window shows an access state.
#include "forms/RecordAccessView.h"

#include "store/RecordData.h"

namespace korva {

QString frRecordTitle(const RecordData& record) { return QString::number(record.Id); }

void frShowRecordAccess(const RecordData&, QWidget*) { }

} // namespace korva
