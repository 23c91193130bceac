/*
 * Ties the table styles kept in the database head to the forms they show. A style is one parameter
 * string, with its columns numbered from 0 in "ts_col_id" keys and their number in "ts_col_n".
 * Making a style writes defaults first and then adds field columns behind column 0; dropping
 * missing columns rewrites the same keys in place. Both must leave "ts_col_n" in step with the
 * numbered keys.
 */
#include "tableview/TableStyleForms.h"

#include "actions/FormParts.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/TableStyleDefaults.h"
#include "store/TableStyleList.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t maxDefaultColumns = 10;

QString columnKey(int32_t position)
{
    return QStringLiteral("ts_col_id") + QString::number(position);
}

} // namespace

int32_t tsFindStyleByForm(const QString* styles, int32_t count, int32_t formId)
{
    for (int32_t i = 0; i < count; ++i) {
        if (ParGetNum(styles[i], QStringLiteral("ts_form_id")) == formId)
            return i;
        if (styles[i].isEmpty())
            break;
    }
    return 0;
}

bool tsMakeFormStyle(int32_t formIndex, int32_t styleIndex)
{
    DbHead& head = gDbHead;
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return false;
    const FormDef& form = formAt(formIndex);
    // The number in the name is the style count before any entry is added.
    QString name = txGetText(12, 5) + QLatin1Char(' ') + QString::number(head.TableStyleCount);
    int32_t index = styleIndex;
    if (styleIndex == -1) {
        if (!tsAddStyle(form.Id, name))
            return false;
        // tsAddStyle puts the new entry last, so its index follows from the raised count.
        index = head.TableStyleCount - 1;
    } else {
        if (styleIndex < 0 || styleIndex >= head.TableStyleCount)
            return false;
        QString& old = head.TableStyles[size_t(styleIndex)];
        // The id has to be read before the clear, which empties the string holding it.
        const int32_t id = ParGetNum(old, QStringLiteral("ts_id"));
        old.clear();
        tsSetDefaults(old, form.Id, id, 1, name);
    }
    // Taken only now, because adding an entry may move the list's strings.
    QString& style = head.TableStyles[size_t(index)];
    int32_t position = 0;
    for (int16_t e = 0; e < formElementCount(form); ++e) {
        const ElementDef& element = form.Elements[size_t(e)];
        if (position >= maxDefaultColumns)
            break;
        if (!neElementHoldsData(element, false))
            continue;
        // Raised before the key is written, so the first field goes to "ts_col_id1" and column 0
        // stays as the defaults set it. After three fields position is 3 and "ts_col_n" is 4.
        ++position;
        tsSetColumnDefaults(style, element.Id);
        ParSet(style, columnKey(position), QString::number(element.Id));
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(position + 1));
    }
    ParSet(style, QStringLiteral("ts_new"), QStringLiteral("1"));
    return true;
}

void tsDropMissingColumns(QString& style)
{
    const int32_t formId = ParGetNum(style, QStringLiteral("ts_form_id"));
    const int32_t count = listedColumnCount(style);
    int32_t kept = 0;
    for (int32_t position = 0; position < count; ++position) {
        const int32_t id = ParGetNum(style, columnKey(position));
        // System columns are negative and always kept; 0 is no field.
        if (id == 0 || (id > 0 && !neFormHasElement(formId, id)))
            continue;
        // kept never passes position, so no unread column is overwritten. Columns 5, 9, -3 with
        // field 9 gone become 5, -3 with a count of 2; the old "ts_col_id2" stays in the string
        // beyond the count.
        if (kept != position)
            ParSet(style, columnKey(kept), QString::number(id));
        ++kept;
    }
    if (kept > 0) {
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(kept));
        return;
    }
    ParSet(style, QStringLiteral("ts_col_n"), QStringLiteral("2"));
    ParSet(style, columnKey(0), QStringLiteral("-3"));
    ParSet(style, columnKey(1), QStringLiteral("-2"));
}

} // namespace korva
