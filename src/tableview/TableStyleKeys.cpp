/*
 * Works on single keys inside the parameter strings of table styles. One part copies style keys
 * between strings or switches editing in the styles held by the database, its saved queries and
 * form elements. The other part keeps the sort in line with a newly chosen group field and words
 * the captions of the editor's buttons. Strings are changed in place, and a caption is read back
 * from the string after the change.
 */
#include "tableview/TableStyleKeys.h"

#include "actions/FormParts.h"
#include "actions/ParValueDescription.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordSort.h"

#include <QAbstractButton>

#include <algorithm>

namespace korva {

namespace {
// A group field put in front of a sort without it adds a key only while fewer than this are used.
constexpr int16_t growSortBelow = 4;
} // namespace

// Merges rather than replaces: destination keys that the source lacks stay as they were, and
// source keys with other prefixes are passed over.
void tsCopyStyleKeys(QString& destination, const QString& source, bool leaveIds)
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(source, keys, values, count);
    for (int32_t i = 0; i < count; ++i) {
        const QString& key = keys[i];
        if (!key.startsWith(QLatin1String("ts_")) && !key.startsWith(QLatin1String("cr_")))
            continue;
        if (leaveIds && (key == QLatin1String("ts_id") || key == QLatin1String("ts_form_id")))
            continue;
        ParSet(destination, key, values[i]);
    }
}

void tsSetStyleEditAllow(QString& params, const QString& key, const QString& value)
{
    // Called only to set gParFound: the presence of "ts_header", whatever its value, marks a
    // string that holds a table style. Other strings are left unchanged.
    ParGet(params, QStringLiteral("ts_header"));
    if (gParFound && key == QLatin1String("edit_allow"))
        ParSet(params, QStringLiteral("ts_edit_allow"), value);
}

void tsSetEditAllowAll(const QString& key, const QString& value)
{
    if (key != QLatin1String("edit_allow"))
        return;
    DbHead& head = gDbHead;
    // Bounded by the stored count and the list's real size, so a count larger than the list can't
    // read past its end.
    for (int32_t i = 0; i < head.TableStyleCount && size_t(i) < head.TableStyles.size(); ++i)
        tsSetStyleEditAllow(head.TableStyles[size_t(i)], key, value);
    for (int32_t i = 0; i < gDatabase.head.SavedQueryCount && size_t(i) < gDatabase.head.SavedQueries.size();
         ++i)
        tsSetStyleEditAllow(gDatabase.head.SavedQueries[size_t(i)].Params, key, value);
    for (int32_t f = 0; f < gDatabase.head.FormCount; ++f) {
        FormDef& form = formAt(f);
        for (int16_t e = 0; e < formElementCount(form); ++e)
            tsSetStyleEditAllow(form.Elements[size_t(e)].Params, key, value);
    }
}

void tsShowRuleCount(QAbstractButton& button, const QString& style, int32_t columnId)
{
    // For column 12 the key is "cr_12_n"; a value of 3 gives the caption "<=> 3", and 0 gives the
    // bare sign.
    const int32_t n
        = ParGetNum(style, QStringLiteral("cr_") + QString::number(columnId) + QStringLiteral("_n"));
    button.setText(n != 0 ? QStringLiteral("<=> ") + QString::number(n) : QStringLiteral("<=>"));
}

void tsPutGroupFirstInSort(QString& params, int32_t previousGroupId, const QString& groupKey,
    const QString& sortKey, QAbstractButton* sortButton, int32_t formId)
{
    SortSpec sort = neParseSortSpec(ParGet(params, sortKey));
    const int32_t group = ParGetNum(params, groupKey);
    // Nothing is rewritten when no group is chosen or the group field already leads the sort, so
    // clearing a group keeps the sort.
    if (group != 0 && !(sort.KeyCount > 0 && sort.FieldIds[0] == group)) {
        if (sort.FieldIds[0] == previousGroupId) {
            // The new group takes over the old one's place and direction. The count is raised to
            // at least 1 for a sort that had no keys.
            sort.FieldIds[0] = group;
            sort.KeyCount = std::max<int16_t>(sort.KeyCount, 1);
        } else {
            int found = -1;
            for (int k = 1; k < sort.KeyCount && k < maxSortKeys; ++k) {
                if (sort.FieldIds[size_t(k)] == group) {
                    found = k;
                    break;
                }
            }
            // Every key before the group field's old place (or every key) moves down one place;
            // a key pushed past the last place falls off.
            const int last = found > 0 ? found : maxSortKeys - 1;
            // Runs from the back so that each key is copied before it is overwritten. Keys 12, 7,
            // 9 with group 9 become 9, 12, 7; keys 12, 7 with group 15 become 15, 12, 7 and the
            // count grows to 3.
            for (int k = last; k > 0; --k) {
                sort.FieldIds[size_t(k)] = sort.FieldIds[size_t(k - 1)];
                sort.Descending[size_t(k)] = sort.Descending[size_t(k - 1)];
            }
            sort.FieldIds[0] = group;
            sort.Descending[0] = 0;
            if (found < 0 && sort.KeyCount < growSortBelow)
                ++sort.KeyCount;
        }
        sort.FormId = formId;
        ParSet(params, sortKey, neSortSpecText(sort));
    }
    if (sortButton)
        sortButton->setText(pvDescribeParValue(sortTextParType, ParGet(params, sortKey)));
}

} // namespace korva
