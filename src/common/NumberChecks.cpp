#include "common/NumberChecks.h"

#include "common/NumberText.h"

namespace korva {

double mathClampLong(double value)
{
    // A NaN fails both comparisons and so gives 0 as well.
    return value >= -2147483648.0 && value <= 2147483647.0 ? value : 0.0;
}

int16_t mathClampInt16(double value)
{
    return value >= -32768.0 && value <= 32767.0 ? static_cast<int16_t>(roundHalfEven(value)) : int16_t(0);
}

bool mathIsNumberText(const QString& text, bool integersOnly)
{
    bool minus = false;
    bool digitOrPoint = false;
    bool point = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digitOrPoint = true;
        } else if (c == u'-') {
            if (minus || digitOrPoint)
                return false;
            minus = true;
        } else if (c == u'.') {
            if (point || integersOnly)
                return false;
            point = true;
            digitOrPoint = true;
        } else if (c != u',') {
            return false;
        }
    }
    return true;
}

} // namespace korva
