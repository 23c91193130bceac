/*
 * Computes summaries of chosen fields over a list of records and joins them into one text.
 * loadTotalsSet fills a TotalsSet from the parameter text; qeTotalsText then loads each record
 * once, feeds it to every summary in use and formats the results. The computed numbers also stay
 * in the set's Values, where the next call overwrites them.
 */
#include "query/ResultTotals.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/FormLookups.h"
#include "store/FormatValue.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"

#include <algorithm>

namespace korva {

namespace {

// Group 2, part 'f', index 0 gives "ts_grcalc2f0".
QString totalsKey(int32_t group, char part, int index)
{
    return QStringLiteral("ts_grcalc") + QString::number(group) + QLatin1Char(part) + QString::number(index);
}

} // namespace

void loadTotalsSet(const QString& params, int32_t group, TotalsSet& totals)
{
    totals = TotalsSet{};
    for (int i = 0; i < totalsSlots; ++i) {
        const int32_t fieldId = ParGetNum(params, totalsKey(group, 'f', i));
        if (fieldId <= 0)
            continue;
        // Closes gaps: with only slots 0 and 3 filled, their summaries land at positions 0 and 1
        // and Count is 2.
        const auto k = size_t(totals.Count++);
        totals.FieldIds[k] = fieldId;
        totals.Ops[k] = int16_t(ParGetNum(params, totalsKey(group, 'o', i)));
        totals.Titles[k] = ParGet(params, totalsKey(group, 't', i));
    }
}

QString qeTotalsText(int32_t count, const std::vector<int32_t>& ids, TotalsSet& totals)
{
    const auto used = size_t(std::clamp<int32_t>(totals.Count, 0, totalsSlots));
    totals.Values.fill(0.0);
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    RecordData record;
    int32_t lastFormId = 0;
    for (int32_t r = 0; r < count; ++r) {
        (void)neLoadQeRec(ids[size_t(r)], record, false, true); // a record that cannot be read comes back empty and is taken as such
        lastFormId = record.FormId;
        for (size_t k = 0; k < used; ++k) {
            const double number = mathSafeVal(qeFieldText(record, totals.FieldIds[k], true, true, {}), false);
            double& value = totals.Values[k];
            switch (totals.Ops[k]) {
            case TotalsOp::Sum:
            case TotalsOp::Average: value += number; break;
            case TotalsOp::Count: value += 1; break;
            // The first record sets the value, since the starting 0 would otherwise win: 5 then 3
            // must give 3, not 0.
            case TotalsOp::Minimum: value = r == 0 ? number : std::min(value, number); break;
            case TotalsOp::Maximum: value = r == 0 ? number : std::max(value, number); break;
            default: break;
            }
        }
    }
    QString text;
    for (size_t k = 0; k < used; ++k) {
        // Divides by all records, unreadable ones included: 4 and 8 over two records give 6.
        if (totals.Ops[k] == TotalsOp::Average && count > 0)
            totals.Values[k] /= count;
        QString value = cstr(totals.Values[k]);
        int16_t kind = 0;
        QString elementParams;
        // The display format comes from the form of the last record; a field that form lacks is
        // shown unformatted.
        if (count > 0 && elementKindAndParams(lastFormId, totals.FieldIds[k], kind, elementParams))
            value = pvFormatValue(value, ParGet(elementParams, QStringLiteral("tformat")));
        text += totals.Titles[k] + value;
    }
    return text;
}

} // namespace korva
