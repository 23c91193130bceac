#include "actions/ComboListEditor.h"

#include "common/ControlEventsFlag.h"
#include "forms/RecordFill.h"

#include <QScopedValueRollback>

namespace korva {

// Stand-in: there is no list editor yet; the combo shows the record's value again in place of
// the list-edit entry that was chosen.
void pvEditComboList(int16_t formIndex, int32_t fieldId, RecordData& record, QWidget* window)
{
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    frShowFieldValue(window, record, formIndex, fieldId);
}

} // namespace korva
