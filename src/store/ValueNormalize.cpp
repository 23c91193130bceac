#include "store/ValueNormalize.h"

#include "common/DateTimeText.h"
#include "common/SafeVal.h"
#include "store/ValueType.h"

namespace korva {

namespace {

constexpr int typeDate = 3;
constexpr int typeFlag = 6;
constexpr int typeTime = 7;
constexpr int typeNumber = 8;

} // namespace

void qeNormalizeValue(int16_t formIndex, int32_t fieldId, QString& value)
{
    QString canonical;
    switch (qeValueType(formIndex, fieldId, false)) {
    case typeDate:
        if (ieNormalizeDate(value, canonical))
            value = canonical;
        break;
    case typeTime:
        if (ieNormalizeTime(value, canonical))
            value = canonical;
        break;
    case typeNumber:
        value = glNormalizeNumText(value, true);
        break;
    case typeFlag:
        value = mathSafeVal(value, true) != 0 ? QStringLiteral("1") : QString();
        break;
    default:
        break;
    }
}

} // namespace korva
