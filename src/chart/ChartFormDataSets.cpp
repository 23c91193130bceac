// The chart settings window's data-set page: one data set at a time (CurDS), its source of
// records, record type, fields, aggregation, filter and looks; adding and deleting data sets;
// and the order page's list that names them.
#include "chart/ChartForm.h"

#include "actions/ParValueDescription.h"
#include "actions/PickerCancelMark.h"
#include "actions/ScriptVars.h"
#include "actionwindows/ParValueEdit.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "chart/ChartData.h"
#include "chart/ChartFormKeys.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/FormPick.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "query/QueryState.h"
#include "query/RecordSets.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>

#include <vector>

namespace korva {

namespace {

constexpr int16_t cdSourceParKind = 125;
constexpr int16_t cdFilterParKind = 162;

} // namespace

// The index is read from CurDS at the time of the call: with CurDS at 2, "cd_ds_src" becomes
// "cd_ds_src2". A key built before CurDS moves goes on naming the earlier data set.
QString cdForm::dataSetKey(const char* key) const { return QLatin1String(key) + QString::number(CurDS); }

// Loads the page's controls from the keys that end in CurDS, so CurDS has to be set before the
// call. The guard puts back the Loading value it found: called from Init it stays -1 afterwards,
// called from a button it returns to 0 and the caller can redraw.
void cdForm::SetCurDS()
{
    // Showing a data set writes back what the controls show, without a redraw or a question.
    const QScopedValueRollback<int16_t> loading(Loading, -1);
    const int32_t count = cdDataSetCount(cdParSS);
    // CurDS counts from 0 and the caption from 1: CurDS 0 of three data sets shows "1/3". The two
    // step buttons are then disabled at the matching end of the range.
    cdLab(2)->setCaption(QString::number(CurDS + 1) + QLatin1Char('/') + QString::number(count));
    cdButt(0)->setEnabled(CurDS > 0);
    cdButt(1)->setEnabled(CurDS < count - 1);

    const auto number = [this](const char* key) { return ParGetNum(cdParSS, dataSetKey(key)); };
    cdNameText->setText(ParGet(cdParSS, dataSetKey("cd_ds_name")));
    glDrawColorBox(*cdColPic(0), number("cd_ds_col"), false);
    selectStoredIndex(*cdOpCombo, number("cd_ds_op"));
    const QString source = ParGet(cdParSS, dataSetKey("cd_ds_src"));
    cdButt(4)->setCaption(pvDescribeParValue(cdSourceParKind, source));
    const char* const looks[] = { "cd_ds_shape", "cd_ds_line", "cd_ds_linew", "cd_ds_lines" };
    for (int16_t i = 0; i < 4; ++i)
        selectStoredIndex(*cdSpecCombo(i), number(looks[i]));
    selectStoredIndex(*cdColTranspCombo, number("cd_ds_transp"));

    // The leading number of a record-set text is its kind; 0 names no records.
    const bool usable = number("cd_ds_src") != 0 && neFormExists(number("cd_ds_form"));
    if (usable) {
        NoDSPic->hide();
        fillFieldLists();
    } else {
        NoDSPic->show();
        NoDSPic->raise();
        cdButt(4)->setCaption(QStringLiteral("???"));
    }
    UpdateFilterCaption();
}

// Refills both field lists for the data set's record type. When the stored field is not in a list,
// a fallback entry is selected, and its handler writes that field over the stored one; this is how
// fields of a former record type get replaced after the source changes.
void cdForm::fillFieldLists()
{
    const int32_t formId = ParGetNum(cdParSS, dataSetKey("cd_ds_form"));
    cdArgCombo->Clear();
    glFillFieldsCombo(*cdArgCombo, formId, true, false, ParGetNum(cdParSS, dataSetKey("cd_ds_arg")), false, false);
    if (cdArgCombo->ListIndex() < 0 && cdArgCombo->ListCount() > 0)
        cdArgCombo->setListIndex(0);

    // The value list starts with a fixed entry whose item data is 0, ahead of the fields. Clearing
    // the selection before the fill makes a negative index afterwards mean that the stored field
    // was not found; the last entry is then taken, which is the fixed one if no field was added.
    cdValCombo->Clear();
    cdValCombo->AddItem(txGetText(3320, 0));
    cdValCombo->setItemData(cdValCombo->NewIndex(), 0);
    cdValCombo->setListIndex(-1);
    const int32_t valueField = ParGetNum(cdParSS, dataSetKey("cd_ds_val"));
    glFillFieldsCombo(*cdValCombo, formId, true, true, valueField, true, false);
    if (cdValCombo->ListIndex() < 0)
        cdValCombo->setListIndex(cdValCombo->ListCount() - 1);
}

// A filter text read whole with one rule gets the fixed caption, and one with two rules gets its
// description. A text that was not read whole is described whatever its rule count, so the button
// does not present it as absent.
void cdForm::UpdateFilterCaption()
{
    const QString filter = ParGet(cdParSS, dataSetKey("cd_ds_filter"));
    RuleSet set;
    const bool whole = frRuleSetFromText(set, filter, false);
    // A filter of one rule is not applied, so it counts as none; one cut short stops the chart.
    cdButt(5)->setCaption(
        !whole || set.RuleCount > 1 ? pvDescribeParValue(cdFilterParKind, filter) : txGetText(3400, 0));
}

// List position is the stored order plus 2: -2 and -1 are the two fixed entries, and data set k
// stands at k + 2. With two data sets, order 1 selects entry 3, while order 2 names a data set
// that is gone and selects entry 0. Selecting runs the click handler, which stores the corrected
// order.
void cdForm::FillOrderList()
{
    const int32_t count = cdDataSetCount(cdParSS);
    cdOrderCombo->Clear();
    cdOrderCombo->AddItem(txGetText(3410, 0));
    cdOrderCombo->AddItem(txGetText(3410, 1));
    for (int32_t k = 0; k < count; ++k)
        cdOrderCombo->AddItem(
            txGetText(3410, 2) + QLatin1Char(' ') + ParGet(cdParSS, QStringLiteral("cd_ds_name") + QString::number(k)));
    const int32_t order = ParGetNum(cdParSS, QStringLiteral("cd_order"));
    // An order by a data set that is gone (or an order the list has no entry for) falls back to
    // the order in which the arguments were met.
    const int entry = order >= count || order < -2 ? 0 : order + 2;
    cdOrderCombo->setListIndex(-1);
    cdOrderCombo->setListIndex(entry);
}

void cdForm::cdOrderCombo_Click()
{
    // Undoes the shift of FillOrderList: entry 0 stores -2 and entry 3 stores 1, the index of the
    // second data set. The cleared selection that FillOrderList passes through is ignored here.
    if (cdOrderCombo->ListIndex() >= 0)
        storeNumber(QStringLiteral("cd_order"), cdOrderCombo->ListIndex() - 2, 4);
}

// Buttons 0 and 1 step through the data sets, and the others change them. Stepping only shows
// another data set, so it needs no redraw; the other branches redraw in their own methods.
void cdForm::cdButt_Click(int16_t index)
{
    const int32_t count = cdDataSetCount(cdParSS);
    switch (index) {
    case 0:
        if (CurDS > 0) {
            --CurDS;
            SetCurDS();
        }
        break;
    case 1:
        if (CurDS < count - 1) {
            ++CurDS;
            SetCurDS();
        }
        break;
    case 2:
        newDataSet();
        break;
    case 3:
        deleteDataSet();
        break;
    case 4:
        chooseDataSource();
        break;
    case 5:
        editFilter();
        break;
    default:
        break;
    }
}

void cdForm::newDataSet()
{
    // The data set on show serves as the pattern for the new one, and the returned index makes the
    // new one current. CurDS has to move before SetCurDS, which would otherwise reload the old
    // data set.
    CurDS = int16_t(cdAddDataSet(cdParSS, CurDS));
    FillOrderList();
    SetCurDS();
    Redraw(0);
}

void cdForm::deleteDataSet()
{
    if (!cdDeleteDataSet(cdParSS, CurDS)) {
        suMsgBox(txGetText(3315, 1), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    FillOrderList();
    // The old index may now lie past the end: after deleting index 2 of three data sets, only 0
    // and 1 remain. Going back to 0 is valid because cdDeleteDataSet keeps at least one.
    CurDS = 0;
    SetCurDS();
    Redraw(0);
}

// Lets the user pick the source of records, then works out the record type from it and stores
// both. Init calls this last for a new chart, with CurDS at 0, and an empty source left behind
// there means that the choice was abandoned.
void cdForm::chooseDataSource()
{
    const QString key = dataSetKey("cd_ds_src");
    const QString before = ParGet(cdParSS, key);
    const QString old = before.isEmpty() ? QStringLiteral("9") : before;
    QString extra, previous;
    QString label = txGetText(3315, CurDS == 0 ? 2 : 0);
    QString chosen = pvEditParValue(cdSourceParKind, old, extra, previous, label);
    // A further dialog left without an answer gives no text: the source stays as it was.
    const bool cancelled = listPickerCancelled() || chosen.isEmpty();
    if (cancelled)
        chosen = old;
    ParSet(cdParSS, key, chosen);
    if (cancelled && CurDS == 0 && before.isEmpty()) {
        // The first choice of a new chart was abandoned: its creator makes no chart.
        ParSet(cdParSS, key, QString());
        return;
    }
    if (chosen == old)
        return;

    std::vector<int32_t> ids;
    int32_t count = 0;
    const VarStore noVariables;
    // Resolving gives the record ids, and the query index is read straight after it. A saved query
    // supplies the record type directly; otherwise the first record does, so with three ids only
    // ids[0] is loaded. The user is asked only when there is neither a query nor a record, which
    // also keeps ids[0] from being read in an empty list.
    pvResolveRecSet(chosen, gDatabase.curRecord, noVariables, ids, count);
    int32_t formId = 0;
    if (gQueryState.recSetQueryIndex >= 0) {
        formId = gDatabase.head.SavedQueries[size_t(gQueryState.recSetQueryIndex)].FormId;
    } else if (count <= 0) {
        formId = suPickForm(formIdAt(0), QString(), QString());
    } else {
        RecordData record;
        (void)neLoadQeRec(ids[0], record, false, false); // a record that cannot be read comes back empty and is taken as such
        formId = record.FormId;
    }
    // The record type must be stored before SetCurDS, which reads it to decide whether the page is
    // usable and to fill the field lists.
    ParSet(cdParSS, dataSetKey("cd_ds_form"), QString::number(formId));
    SetCurDS();
    Redraw(0);
}

void cdForm::editFilter()
{
    const QString key = dataSetKey("cd_ds_filter");
    RuleSet set;
    const bool whole = suRuleSetToEdit(set, ParGet(cdParSS, key), false);
    // A set without a record type is started afresh for the data set's own type, so that the
    // editor has a type to work on.
    if (set.FormId == 0)
        frInitRuleSet(set, ParGetNum(cdParSS, dataSetKey("cd_ds_form")), -1);
    // Cancelling leaves a filter text that was not read whole as it stands, since writing back the
    // part that was read would lose the rest. The editor call must stay on the left of the
    // condition: with the operands swapped, a filter read whole would skip the dialog.
    if (!suEditRuleSet(set) && !whole)
        return;
    ParSet(cdParSS, key, frRuleSetToText(set));
    UpdateFilterCaption();
    Redraw(2);
}

void cdForm::cdNameText_Change()
{
    const QString name = cdNameText->Text();
    // Names and looks do not enter the computed data, so the keep number is 6, the highest, and
    // the preview is only drawn again.
    store(dataSetKey("cd_ds_name"), name, 6);
    // Keeps the order page's entry in step while the user types; data set 1 is entry 3 there. The
    // count is tested because Init shows data set 0 before FillOrderList has run, when the list
    // can still be empty.
    if (cdOrderCombo->ListCount() > CurDS + 2)
        cdOrderCombo->setList(CurDS + 2, txGetText(3410, 2) + QLatin1Char(' ') + name);
}

void cdForm::cdArgCombo_Click()
{
    const int index = cdArgCombo->ListIndex();
    if (index < 0)
        return;
    const int32_t fieldId = cdArgCombo->ItemData(index);
    // Written with ParSet instead of storeNumber, so that the question below is settled before the
    // redraw at the end of the method.
    ParSet(cdParSS, dataSetKey("cd_ds_arg"), QString::number(fieldId));
    // Reloading the page also runs this handler, and only a choice made outside loading may raise
    // the question.
    if (Loading != -1) {
        const int16_t formIndex = frFormIndex(ParGetNum(cdParSS, dataSetKey("cd_ds_form")));
        const bool dateField = qeValueType(formIndex, fieldId, true) == vtDate;
        const int32_t timeBased = ParGetNum(cdParSS, QStringLiteral("cd_date"));
        // A date argument suggests a time-based chart, and another argument a chart that is not.
        int16_t question = -1;
        if (timeBased == 0 && dateField)
            question = 0;
        else if (timeBased == 1 && !dateField)
            question = 1;
        // The question number picks the message and also the new state: 0 offers to tick the
        // time-based box, 1 to clear it. Any answer but Yes keeps the chosen field and leaves the
        // box unchanged.
        if (question >= 0
            && suMsgBox(txGetText(3440, question), MsgBoxYesNoCancel | MsgBoxQuestion) == AnswerYes) {
            cdCheck(1)->setValue(question == 0 ? 1 : 0);
            // The tab is found by its key after the box has changed, because a change of the
            // time-based flag can rebuild the strip and move the positions.
            MainTab->setSelectedIndex(MainTab->TabIndex(QStringLiteral("cdop1")));
        }
    }
    Redraw(3);
}

void cdForm::cdValCombo_Click()
{
    // What is stored is the entry's item data, a field id or 0 for the fixed first entry, and not
    // its position. A cleared selection writes nothing.
    const int index = cdValCombo->ListIndex();
    if (index >= 0)
        storeNumber(dataSetKey("cd_ds_val"), cdValCombo->ItemData(index), 3);
}

void cdForm::cdOpCombo_Click()
{
    if (cdOpCombo->ListIndex() >= 0)
        storeNumber(dataSetKey("cd_ds_op"), cdOpCombo->ListIndex(), 3);
}

void cdForm::cdSpecCombo_Click(int16_t index)
{
    // The order must match the list in SetCurDS, which loads the same four boxes; otherwise a box
    // would show one key and write another.
    const char* const keys[] = { "cd_ds_shape", "cd_ds_line", "cd_ds_linew", "cd_ds_lines" };
    if (index >= 0 && index < 4 && cdSpecCombo(index)->ListIndex() >= 0)
        storeNumber(dataSetKey(keys[index]), cdSpecCombo(index)->ListIndex(), 6);
}

void cdForm::cdColTranspCombo_Click()
{
    if (cdColTranspCombo->ListIndex() >= 0)
        storeNumber(dataSetKey("cd_ds_transp"), cdColTranspCombo->ListIndex(), 6);
}

} // namespace korva
