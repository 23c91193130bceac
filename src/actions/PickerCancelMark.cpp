/*
 * Passes the cancel mark to and from the object behind actionDialogsLink(), so no copy of it is
 * kept here.
 */
#include "actions/PickerCancelMark.h"

#include "actions/ActionDialogsLink.h"

namespace korva {

QString listPickerCancelMark()
{
    return actionDialogsLink().pickerCancelMark();
}

void setListPickerCancelMark(const QString& mark)
{
    actionDialogsLink().setPickerCancelMark(mark);
}

bool listPickerCancelled()
{
    return listPickerCancelMark() == QLatin1String("1");
}

} // namespace korva
