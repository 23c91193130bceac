#include "actions/PickerCancelMark.h"

#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"

namespace korva {

QString listPickerCancelMark()
{
    return gSelectFieldForm().CancelButt->Tag();
}

void setListPickerCancelMark(const QString& mark)
{
    gSelectFieldForm().CancelButt->setTag(mark);
}

bool listPickerCancelled()
{
    return listPickerCancelMark() == QLatin1String("1");
}

} // namespace korva
