/*
 * Works out style values from the arguments alone and keeps no state between calls.
 */
#include "tableview/TableStyleEditing.h"

#include "common/ParamString.h"

#include <cmath>

namespace korva {

QString fontSampleText() { return QStringLiteral("Wwqwerljgp`120/-"); }

int rowHeightIndexFor(double textHeightTwips, int twipsPerPixel, int entries)
{
    // The list length cancels out of the formula, leaving floor(1 + 2 * (height - plainRow) /
    // plainRow), so it matters only for the upper clamp. At 15 twips per pixel plainRow is 300,
    // and text of 400 twips gives 1.67, hence entry 1 with its 450-twip rows.
    const double plainRow = 20.0 * twipsPerPixel;
    const double step = entries / 2.0 * plainRow;
    const int index = int(std::floor(1 + entries * (textHeightTwips - plainRow) / step));
    if (index < 0)
        return 0;
    return index >= entries ? entries - 1 : index;
}

void copyColumnRules(QString& style, int32_t sourceId, const std::vector<int32_t>& targetIds)
{
    // For source 5 the keys read are cr_5_n, cr_5_rule0, cr_5_cola0, cr_5_colb0 and so on.
    const QString source = QStringLiteral("cr_") + QString::number(sourceId) + QLatin1Char('_');
    const int32_t count = ParGetNum(style, source + QLatin1Char('n'));
    for (const int32_t id : targetIds) {
        if (id == sourceId)
            continue;
        const QString target = QStringLiteral("cr_") + QString::number(id) + QLatin1Char('_');
        ParSet(style, target + QLatin1Char('n'), QString::number(count));
        for (int32_t i = 0; i < count; ++i)
            for (const char* part : {"rule", "cola", "colb"}) {
                const QString suffix = QLatin1String(part) + QString::number(i);
                ParSet(style, target + suffix, ParGet(style, source + suffix));
            }
    }
}

bool isRecordGridFixedKey(const QString& key)
{
    // A key that is no integer, the empty key included, counts as fixed.
    bool number = false;
    const int32_t id = key.toInt(&number);
    return !number || id == -1 || id == -100 || id == -200;
}

} // namespace korva
