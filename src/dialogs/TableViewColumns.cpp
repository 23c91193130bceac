/*
 * Builds the check list of a table style's columns and writes the user's choice back into the
 * style, a text of named parameters. The list has the shown columns in their order, then the
 * form's other data fields, then the special columns not yet listed. suChooseTableViewColumns
 * fills it, runs the shared picker and renumbers the columns from the answer. The picker's cancel
 * mark ends up in gChooserCancelled.
 */
#include "dialogs/TableViewColumns.h"

#include "actions/FormParts.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/ListPicker.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/TableStyleList.h"
#include "store/ValueType.h"
#include "tableview/TableStyleColumns.h"
#include "tableview/TableStyleForms.h"

#include <QSet>

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t specialColumnCount = 13;

// The caption starts with character 8 and a state: '0' not shown, '1' shown, '2' shown and locked.
QString checkCaption(char state, const QString& text)
{
    return QString(QChar(8)) + QLatin1Char(state) + text;
}

// Each column has its own parameter, such as ts_col_lock7 for id 7; any number but 0 locks it.
bool styleColumnLocked(const QString& style, int32_t id)
{
    return ParGetNum(style, QStringLiteral("ts_col_lock") + QString::number(id)) != 0;
}

} // namespace

void suListTableViewColumns(const QString& style, QStringList& keys, QStringList& captions,
    QStringList& icons, int32_t& count, bool includeLocked)
{
    const int32_t formId = ParGetNum(style, QStringLiteral("ts_form_id"));
    const int16_t formIndex = frFormIndex(formId);
    // With an unknown form the list still holds the style's own columns and the special ones.
    const FormDef* form = formIndex >= 0 ? &formAt(formIndex) : nullptr;
    const int32_t shownCount = listedColumnCount(style);
    const int32_t elementCount = form ? formElementCount(*form) : 0;
    // Room for the largest case: 4 shown columns and 20 elements give 4 + 20 + 13 = 37 rows.
    // Skipped columns leave fewer, which is why count is kept apart.
    suSizeListArrays(keys, captions, icons, shownCount + elementCount + specialColumnCount, false);
    count = 0;
    const QString icon = QStringLiteral("dbnext");
    const auto add = [&](int32_t id, char state, const QString& text) {
        suAddListItem(keys, captions, icons, count, QStringLiteral("ffff") + QString::number(id),
            checkCaption(state, text), icon);
    };

    // Ids already listed, so that the two later loops do not offer a column twice.
    QSet<int32_t> shown;
    for (int32_t position = 0; position < shownCount; ++position) {
        const int32_t id = ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(position));
        if (form) {
            // An id that is no element of the form gives a negative index and stays in the list;
            // only elements marked NoData are left out.
            const int16_t element = frElementIndex(id, *form);
            if (element >= 0 && form->Elements[size_t(element)].NoData != 0)
                continue;
        }
        // A locked column that is shown is listed whatever includeLocked says; the flag matters
        // for the columns not shown.
        add(id, styleColumnLocked(style, id) ? '2' : '1', tsGetColumnTitle(style, formId, id, true));
        shown.insert(id);
    }
    if (form) {
        for (int32_t e = 0; e < elementCount; ++e) {
            const ElementDef& element = form->Elements[size_t(e)];
            if (!neElementHoldsData(element, false) || shown.contains(element.Id) || element.NoData != 0)
                continue;
            if (styleColumnLocked(style, element.Id) && !includeLocked)
                continue;
            add(element.Id, '0', element.Name);
        }
    }
    for (int16_t i = 0; i < specialColumnCount; ++i) {
        int32_t id = 0;
        QString name;
        GetSpecialElByI(i, id, name);
        if (shown.contains(id) || (styleColumnLocked(style, id) && !includeLocked))
            continue;
        add(id, '0', name);
    }
}

QString suChooseTableViewColumns(const QString& style)
{
    QString result = style;
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    suListTableViewColumns(style, keys, captions, icons, count, false);
    // A picker already open for another caller refuses this one: that counts as cancelled.
    const bool pickerBusy = gSelectFieldForm().isVisible();
    const QString answer = suPickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)),
        true, QString(), txGetText(850, 1), txGetText(850, 2));
    // pickerBusy was read before the call, since the cancel mark of a picker that is open for
    // another caller says nothing about this choice.
    if (!pickerBusy && gSelectFieldForm().CancelButt->Tag() != QLatin1String("1")) {
        const QStringList lines = answer.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The line's place becomes the column's position: "ffff12" and then "ffff7" give
            // ts_col_id0 = 12, ts_col_id1 = 7 and a ts_col_n of 2.
            const int32_t id = suKeyNumber(lines[i]);
            ParSet(result, QStringLiteral("ts_col_id") + QString::number(i), QString::number(id));
            tsEnsureColumnDefaults(result, id);
        }
        ParSet(result, QStringLiteral("ts_col_n"), QString::number(lines.size()));
        gChooserCancelled = false;
    } else {
        gChooserCancelled = true;
    }
    // Runs after a cancelled choice too, then on the unchanged copy of the style.
    tsDropMissingColumns(result);
    return result;
}

} // namespace korva
