/*
 * Turns the parameters of a combo element into the texts it offers. frGetComboItems picks the
 * source by combo_type: a stored list text, which frSplitList cuts into items, or the field texts
 * of a record set, collected by recordTexts. All sources share the sort rule of orderItems.
 * Results replace whatever the caller's list and count held before.
 */
#include "forms/ComboItems.h"

#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "common/SortIndex.h"
#include "query/RecordSets.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <vector>

namespace korva {

namespace {

// These numbers are the values stored in the combo_type parameter, so changing them would change
// what existing forms mean.
enum ComboType : int32_t { FixedList = 0, ListByField = 1, RecordTexts = 2 };

// Sort modes 0 and 1 order the items; every other mode keeps them as they come.
void orderItems(QStringList& items, int32_t sortMode)
{
    if (sortMode == 0 || sortMode == 1)
        txSortStrings(items, sortMode == 1);
}

// One item per record of the set, in the set's order: the display text of the field when the
// record has the form, else an empty item (also for a record that can no longer be read).
QStringList recordTexts(const QString& params, const RecordData& record)
{
    std::vector<int32_t> ids;
    int32_t idCount = 0;
    const VarStore noVariables;
    // The set may depend on the record being shown, but no script variables are available to it
    // here.
    pvResolveRecSet(ParGet(params, QStringLiteral("base_recss")), record, noVariables, ids, idCount);
    const int32_t formId = ParGetNum(params, QStringLiteral("base_formid"));
    const int32_t fieldId = ParGetNum(params, QStringLiteral("base_fieldid"));
    QStringList items;
    for (int32_t i = 0; i < idCount && size_t(i) < ids.size(); ++i) {
        // A fresh record for each id, so that nothing of the one before can show through when a
        // load fails.
        RecordData listed;
        if (neLoadQeRec(ids[size_t(i)], listed, false, false) && listed.FormId == formId)
            items << qeFieldText(listed, fieldId, false, false, QString());
        else
            items << QString();
    }
    return items;
}

} // namespace

void frSplitList(const QString& text, int32_t sortMode, QStringList& items, int32_t& count)
{
    static const QString separator = QStringLiteral("\r\n");
    items.clear();
    if (!text.isEmpty()) {
        qsizetype from = 0;
        // Stops at 8991 items so that the rest of the text makes the last one, 8992. For "a", CR
        // LF, "b", CR LF the loop adds "a" and "b", and the line after it adds the empty rest as a
        // third item.
        for (qsizetype at = text.indexOf(separator); at >= 0 && items.size() < comboListMaxItems - 1;
             at = text.indexOf(separator, from)) {
            items << text.mid(from, at - from);
            from = at + separator.size();
        }
        items << text.mid(from);
    }
    // Sorting follows the cut, so which texts are merged into an overlong last item depends on
    // their order in the text.
    orderItems(items, sortMode);
    count = int32_t(items.size());
}

void frGetComboItems(
    int16_t formIndex, int16_t elementIndex, const RecordData& record, QStringList& items, int32_t& count)
{
    items.clear();
    count = 0;
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
        return;
    const QString& params = form.Elements[size_t(elementIndex)].Params;
    const int32_t sortMode = ParGetNum(params, QStringLiteral("combo_sort"));
    switch (ParGetNum(params, QStringLiteral("combo_type"))) {
    case FixedList:
        frSplitList(ParGet(params, QStringLiteral("liststr")), sortMode, items, count);
        return;
    case ListByField: {
        // The other field's value is part of the parameter name: with the value "Red" the list is
        // read from "liststr_Red".
        const QString choice = qeGetData(record, ParGetNum(params, QStringLiteral("base_on")));
        frSplitList(ParGet(params, QStringLiteral("liststr_") + choice), sortMode, items, count);
        return;
    }
    case RecordTexts:
        // The limit of comboListMaxItems applies to list texts and not to these items.
        items = recordTexts(params, record);
        orderItems(items, sortMode);
        count = int32_t(items.size());
        return;
    default:
        return;
    }
}

} // namespace korva
