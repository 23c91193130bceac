#include "shell/ObjectPickers.h"

namespace korva {

// Stand-in: the object lists below are not built yet; every choice counts as cancelled and the
// current item comes back.
QString suPickFromStarList(const QString&, const QString& currentItem, const QString&, const QString&)
{
    return currentItem;
}

QString suPickFromSemicolonList(const QString&, const QString& currentItem, const QString&, const QString&, bool)
{
    return currentItem;
}

QString suPickTimer(const QString& currentTimerId, const QString&)
{
    return currentTimerId;
}

QString suPickTextOutput(const QString& currentRef, const QString&, const QString&, bool)
{
    return currentRef;
}

int16_t suPickTextOutputPart(int16_t, int16_t currentPart, const QString&)
{
    return currentPart;
}

int32_t suPickReportStyle(int32_t currentStyleId, const QString&, const QString&)
{
    return currentStyleId;
}

int32_t suPickAreaElement(int32_t currentElementId, const ReportArea&, const QString&, bool)
{
    return currentElementId;
}

} // namespace korva
