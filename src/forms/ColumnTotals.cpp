/*
 * Works out the totals of one field over a list of records in a single pass and lays them out as
 * labelled text lines. showColumnTotals starts the work: it takes the selected record ids from the
 * main grid, has columnTotalsText build the text and hands that to the totals window. That window
 * is shared by all calls through one static pointer; it is made on demand and reused while it
 * lives.
 */
#include "forms/ColumnTotals.h"

#include "actions/FormParts.h"
#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "forms/FormWindowState.h"
#include "mainwindow/MainForm.h"
#include "report/SlideForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "tableview/GridSelection.h"

#include <QPointer>

#include <algorithm>

namespace korva {

namespace {

// Counts the label without its ": ". A label of 5 characters gets 17 spaces, so its value starts
// after 24 characters; a label of 22 or more gets none and pushes its value to the right.
constexpr qsizetype totalsLabelWidth = 22;
const QString totalsLineEnd = QStringLiteral("\r\n");

// "label: " padded so that the values line up.
QString totalsLine(int16_t item, const QString& value)
{
    const QString label = txGetText(6120, item);
    return label + QStringLiteral(": ") + QString(std::max<qsizetype>(0, totalsLabelWidth - label.size()), u' ')
        + value;
}

// The name of the element with the field id on the form the main window shows; "" for none.
QString totalsColumnName(MainForm& main, int32_t fieldId)
{
    // The grid column carries just a field id, so the name is looked up in the form the main
    // window shows at this moment.
    const int16_t formIndex = formWindowState(&main).FormFormI;
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return {};
    const FormDef& form = formAt(formIndex);
    const int16_t element = frElementIndex(fieldId, form);
    return element >= 0 && element < formElementCount(form) ? form.Elements[size_t(element)].Name : QString();
}

} // namespace

QString columnTotalsText(const QString& columnName, int32_t fieldId, const std::vector<int32_t>& recordIds)
{
    double sum = 0;
    double minimum = 0;
    double maximum = 0;
    bool first = true;
    RecordData record;
    for (const int32_t id : recordIds) {
        // A record that cannot be read adds 0 but still counts. The texts "4", "abc" and "8" give
        // count 3, sum 12, average 4, minimum 0 and maximum 8.
        const double value
            = neLoadQeRec(id, record, false, false) ? mathSafeVal(qeFieldText(record, fieldId, true, true, QString()), true)
                                                    : 0;
        sum += value;
        // The first value replaces the starting 0. Without this, the values 4 and 8 would give a
        // minimum of 0, and a column of negative values a maximum of 0.
        minimum = first ? value : std::min(minimum, value);
        maximum = first ? value : std::max(maximum, value);
        first = false;
    }
    const auto count = qsizetype(recordIds.size());
    // With no record there is no average: its line stays empty, as do the minimum and maximum.
    const auto number = [count](double value) { return count > 0 ? cstr(value) : QString(); };
    return txGetText(6120, 0) + columnName + totalsLineEnd + totalsLineEnd
        + totalsLine(1, QString::number(count)) + totalsLineEnd + totalsLineEnd
        + totalsLine(2, cstr(sum)) + totalsLineEnd + totalsLineEnd
        + totalsLine(3, number(count > 0 ? sum / double(count) : 0)) + totalsLineEnd + totalsLineEnd
        + totalsLine(4, number(minimum)) + totalsLineEnd + totalsLine(5, number(maximum)) + totalsLineEnd;
}

namespace {

QPointer<SlideForm>& totalsWindow()
{
    // QPointer turns null by itself when the window is destroyed, so the next request makes a new
    // one instead of using a dead pointer.
    static QPointer<SlideForm> window;
    return window;
}

} // namespace

SlideForm* columnTotalsWindow()
{
    QPointer<SlideForm>& window = totalsWindow();
    MainForm* main = MainForm::loaded();
    if (!window && main)
        window = new SlideForm(main);
    return window;
}

void hideColumnTotals()
{
    // Reads the pointer directly, because columnTotalsWindow would make a window just to hide it.
    if (SlideForm* window = totalsWindow())
        window->hide();
}

void showColumnTotals(int32_t fieldId)
{
    MainForm* main = MainForm::loaded();
    SlideForm* window = columnTotalsWindow();
    if (!main || !window)
        return;
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetSelectedRecordIds(*main->MainGrid, ids, count, true);
    // The list may be longer than the number of ids reported. With 100 slots and a count of 3, the
    // 97 spare slots are cut off, as they would otherwise be totalled as records. The clamp keeps
    // the resize from growing the list or taking a negative size.
    ids.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(ids.size()))));
    window->InitTotals(columnTotalsText(totalsColumnName(*main, fieldId), fieldId, ids));
    window->Show(false, main);
}

} // namespace korva
