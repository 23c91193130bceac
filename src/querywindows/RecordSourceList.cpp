/*
 * Builds the list of record sources a user can choose from, each entry with its kind code as item
 * data. A text that already names a specific source gives that entry alone; otherwise the global
 * facts about the grids and the current folder decide which general sources are offered.
 */
#include "querywindows/RecordSourceList.h"

#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "common/SafeVal.h"
#include "mainwindow/RecordGrids.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/FormatValue.h"

#include <cmath>

namespace korva {

namespace {

// For the general sources the item number in this text group equals the kind code.
constexpr int16_t sourceNames = 3990;
constexpr int16_t recordSetKind = 120;

void add(ListControl& list, const QString& text, int32_t code)
{
    list.setItemData(list.addItem(text), code);
}

// The one entry of a record-set text that names its source; false when it names none here.
bool addSpecifiedSource(ListControl& list, const QString& spec)
{
    if (spec.startsWith(QLatin1String("F "))) {
        // The kind code is put in front for the description: "F 12" is described as "9 F 12".
        add(list, pvDescribeParValue(recordSetKind, QStringLiteral("9 ") + spec), 9);
        return true;
    }
    if (spec.startsWith(QLatin1String("Q "))) {
        add(list, pvDescribeParValue(recordSetKind, QStringLiteral("10 ") + spec), 10);
        return true;
    }
    if (spec.contains(QLatin1String("REL_FIELD"))) {
        const int32_t formId = int32_t(mathSafeVal(pvFormatValue(spec, QStringLiteral("text FROMREL_FORM;UPTO ;")), true));
        const int32_t fieldId =
            int32_t(mathSafeVal(pvFormatValue(spec, QStringLiteral("text FROMREL_FIELD;UPTO ;")), true));
        // A field that the form does not have names no source, and the caller goes on to the
        // general list.
        if (!neFormHasElement(formId, fieldId))
            return false;
        add(list, formNameOfId(formId) + QStringLiteral(": ") + frElementName(fieldId, formId), 8);
        return true;
    }
    if (spec.startsWith(QLatin1String("- "))) {
        // "- total" is shown as the variable [$total].
        add(list, txGetText(sourceNames, 5) + QStringLiteral(": [$") + spec.mid(2) + u']', 5);
        return true;
    }
    return false;
}

} // namespace

void glFillRecSetCombo(ListControl list, int32_t currentRecordId, const QString& recordSetText, const QString& choice)
{
    const double first = mathSafeVal(choice.left(1), true);
    // Just the first character counts; a value that is not finite becomes 0, which matches no
    // source.
    const int c = std::isfinite(first) ? int(first) : 0;
    list.clear();
    if (!recordSetText.isEmpty() && addSpecifiedSource(list, recordSetText))
        return;

    if (currentRecordId > 0 || c == 1)
        add(list, txGetText(sourceNames, 1), 1);
    if ((gActiveGridFacts.Exists || c == 3) && (gActiveGridFacts.SelectedRows > 0 || c == 3))
        add(list, txGetText(sourceNames, 3), 3);
    if (gDatabase.curFolder.RecordCount > 0 || c == 2)
        add(list, txGetText(sourceNames, 2) + u' ' + gDatabase.curFolder.Name, 2);

    // The result list in use: 1 is the report list, 2 the large one, anything else none.
    const RecordGridFacts* result = gQueryResultGrid == 1 ? &gReportListFacts
        : gQueryResultGrid == 2                           ? &gMReportListFacts
                                                          : nullptr;
    // The list in use is offered as 4, and the other one under its own code 6 or 7 when it has
    // rows. For example, with list 1 in use a filled large list adds entry 7.
    if ((result && result->Rows > 0 && result->Visible) || c == 4) {
        add(list, txGetText(sourceNames, 4), 4);
        if ((gQueryResultGrid == 2 && gReportListFacts.Rows > 0) || c == 6)
            add(list, txGetText(sourceNames, 6), 6);
        if ((gQueryResultGrid == 1 && gMReportListFacts.Rows > 0) || c == 7)
            add(list, txGetText(sourceNames, 7), 7);
    } else {
        // With no usable current result, each visible list with rows is offered by its own code.
        if (gMReportListFacts.Visible && gMReportListFacts.Rows > 0)
            add(list, txGetText(sourceNames, 7), 7);
        if (gReportListFacts.Visible && gReportListFacts.Rows > 0)
            add(list, txGetText(sourceNames, 6), 6);
    }
    // The list is never left empty: the current record is the fallback.
    if (list.count() == 0)
        add(list, txGetText(sourceNames, 1), 1);
}

} // namespace korva
