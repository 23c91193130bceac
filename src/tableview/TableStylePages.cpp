// The table-style editor's rows, sorting and grouping, background and header pages: loading
// their controls from the style, their enabling rules, and what each change writes.
#include "tableview/TableStyleForm.h"

#include "actions/ParValueDescription.h"
#include "base/InputBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/NumberCombos.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/SortDialog.h"
#include "dialogs/WizardLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "tableview/TableStyleKeys.h"
#include "wizard/GroupSummaryPage.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <initializer_list>

namespace korva {

namespace {

// Colours are stored as one number with red in the lowest byte, then green, then blue. The footer
// value is hex DCFFFF, which reads as red 255, green 255 and blue 220.
constexpr int32_t groupHeaderBack = 15132390; // RGB 230, 230, 230
constexpr int32_t groupFooterBack = 14483455; // RGB 255, 255, 220

// The key each colour swatch edits, by index.
const char* const swatchKeys[] = {"ts_col_colb", "ts_col_colf", "ts_header_colf", "ts_header_colb", "ts_sel_colb2",
    "ts_sel_colb", "ts_sel_colf", "ts_grid_col", "ts_back_col"};

// Any stored number other than 0 becomes 1, since the enabling rules compare a box's value with
// exactly 1.
int16_t boxOf(int32_t stored) { return stored != 0 ? 1 : 0; }

// Calls each control without a null check, so the page's controls must have been created before.
void enableAll(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setEnabled(on);
}

void showAll(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setVisible(on);
}

// Group and interval keys end in their 0-based number: "ts_group_id" with level 1 gives
// "ts_group_id1".
QString levelKey(const char* key, int16_t level) { return QLatin1String(key) + QString::number(level); }

} // namespace

// Fills the controls from tsParSS and then applies the enabling rules. The create methods must
// have run before. It can also write to the style: missing group looks are added, and
// FillGroupCombo may reset the second group field.
void tsForm::loadPages()
{
    // Group rows look like the header until the user gives them looks of their own.
    if (ParGet(tsParSS, QStringLiteral("ts_gr_font0")).isEmpty()) {
        // An empty "ts_gr_font0" alone decides that the style has no group looks; fonts and
        // backgrounds of both levels are then set together, while the text colours are left as
        // they are.
        const QString headerFont = ParGet(tsParSS, QStringLiteral("ts_header_font"));
        ParSet(tsParSS, QStringLiteral("ts_gr_font0"), headerFont);
        ParSet(tsParSS, QStringLiteral("ts_gr_font1"), headerFont);
        ParSet(tsParSS, QStringLiteral("ts_gr_backcol0"), QString::number(groupHeaderBack));
        ParSet(tsParSS, QStringLiteral("ts_gr_backcol1"), QString::number(groupFooterBack));
    }

    ts_Check(0)->setValue(boxOf(keyNumber(QStringLiteral("ts_back_col_u"))));
    ts_Check(1)->setValue(boxOf(keyNumber(QStringLiteral("ts_back_pic_u"))));
    ts_Check(2)->setValue(boxOf(keyNumber(QStringLiteral("ts_edit_allow"))));
    // The key holds the opposite of the box: a stored 1 means the last column isn't fitted and
    // shows as unchecked.
    ts_FitLastCheck->setValue(keyNumber(QStringLiteral("ts_nofitlastcol")) != 0 ? 0 : 1);
    // An index outside the list is moved to the nearest entry, so a stored -1 selects the first
    // one.
    TS_RowHeightCombo->setListIndex(std::clamp(keyNumber(QStringLiteral("ts_row_height")), 0, rowHeightEntries - 1));
    // Swatches 0 and 1 are left out because their keys need the id of a column.
    for (const int16_t swatch : {2, 3, 4, 5, 6, 7, 8})
        glDrawColorBox(*TS_ColCol(swatch), keyNumber(QLatin1String(swatchKeys[swatch])), false);
    tsSelGradCheck->setValue(boxOf(keyNumber(QStringLiteral("ts_sel_gradient"))));
    tsSelHide->setValue(boxOf(keyNumber(QStringLiteral("ts_sel_hide"))));
    ts_RecIntCheck->setValue(boxOf(keyNumber(QStringLiteral("ts_recint"))));
    for (int16_t i = 0; i < 2; ++i)
        ts_RecIntText(i)->setText(ParGet(tsParSS, levelKey("ts_recint", i)));

    showSortCaption();
    if (AllowGroup) {
        // Fills the second combo box as well, since level 0 goes on to level 1.
        FillGroupCombo(0);
    } else {
        // Marks the clearing as the program's own, so that ts_GrCombo_Click doesn't store an empty
        // choice over the group fields.
        const QScopedValueRollback<bool> filling(m_fillingGroups, true);
        for (int16_t level = 0; level < 2; ++level)
            ts_GrCombo(level)->Clear();
    }
    ts_GroupCollapse->setValue(boxOf(keyNumber(QStringLiteral("ts_collapse"))));
    for (int16_t level = 0; level < 2; ++level) {
        glDrawColorBox(*ts_grHFBackCol(level), keyNumber(levelKey("ts_gr_backcol", level)), false);
        glDrawColorBox(*ts_grHFForeCol(level), keyNumber(levelKey("ts_gr_forecol", level)), false);
    }

    // A stored transparency that is no entry of the list selects none.
    ts_RowsTransp->setListIndex(-1);
    glSelectNumberInCombo(*ts_RowsTransp, keyNumber(QStringLiteral("ts_back_rows_transp")));
    ts_GridCheck->setValue(boxOf(keyNumber(QStringLiteral("ts_grid"))));
    tsGrid3DCheck->setValue(boxOf(keyNumber(QStringLiteral("ts_grid3d"))));
    ts_HeaderCheck(0)->setValue(boxOf(keyNumber(QStringLiteral("ts_header"))));
    ts_HeaderCheck(1)->setValue(boxOf(keyNumber(QStringLiteral("ts_header_hide"))));

    // These read the check boxes and not the style, so they have to come after the boxes were set.
    enableHeaderControls();
    enableGridControls();
    enableIntervalControls();
    setSortGroupEnabling();
}

// Shows the controls for screen tables or those for printed ones, which partly share the same
// place. With the background settings hidden, the grid-line section moves to the top of its page.
void tsForm::setPrintVisibility()
{
    const bool print = ForPrint != 0;
    showAll({tsRSep(2), ts_Check(2), ts_FitLastCheck, RowHeightLab, TS_RowHeightCombo, tsRSep(4), SelColorLab,
                   TS_ColCol(5), TS_ColCol(6), tsSelGradCheck, TS_ColCol(4), tsSelHide, ts_Check(0), TS_ColCol(8),
                   ts_Check(1), ts_BackPic, TranspLab, ts_RowsTransp, tsGrid3DCheck},
        !print);
    showAll({tsRSep(3), ts_RecIntCheck, ts_RecIntText(0), RecIntLab, ts_RecIntText(1)}, print);
    placeGridSection(print);
}

void tsForm::setSortGroupEnabling()
{
    SortLab->setEnabled(AllowSort != 0);
    SortButt->setVisible(AllowSort != 0);
    const bool group = AllowGroup != 0;
    enableAll({GroupLab(0), GroupLab(1), ts_grSumButt(0), ts_grSumButt(1), ts_GroupCollapse}, group);
    // When grouping is allowed the combo boxes are left alone, because FillGroupCombo decides
    // whether the second one is enabled from the first group field.
    if (!group)
        enableAll({ts_GrCombo(0), ts_GrCombo(1)}, false);
}

void tsForm::enableHeaderControls()
{
    // The first header box isn't in the list, as it is the switch that brings the others back.
    enableAll({TS_Butt(2), TS_ColCol(3), TS_ColCol(2), HeaderFontLab, HeaderColLab, ts_HeaderCheck(1)},
        ts_HeaderCheck(0)->Value() == 1);
}

void tsForm::enableGridControls()
{
    enableAll({GridColLab, TS_ColCol(7), tsGrid3DCheck}, ts_GridCheck->Value() == 1);
}

void tsForm::enableIntervalControls()
{
    enableAll({ts_RecIntText(0), RecIntLab, ts_RecIntText(1)}, ts_RecIntCheck->Value() == 1);
}

// Common path of most check boxes: it stores the value and, if asked, rebuilds the preview. While
// Loading is set it does nothing, so that filling the controls isn't taken for an edit.
void tsForm::storeBox(const QString& key, int16_t value, bool preview)
{
    if (Loading)
        return;
    ParSet(tsParSS, key, QString::number(value));
    if (preview)
        ShowPreview();
}

void tsForm::TS_ColCol_Click(int16_t index)
{
    // The range matches the entries of swatchKeys.
    if (index < 0 || index > 8)
        return;
    const bool column = index <= 1;
    // A column colour is kept under the key with the column's id added: with column 12 current,
    // swatch 0 reads "ts_col_colb12". The other swatches use their key as it stands.
    const QString key = QLatin1String(swatchKeys[index]) + (column ? QString::number(CurColumnId) : QString());
    const int32_t color = suPickColor(keyNumber(key));
    // The returned colour counts only when the chooser wasn't cancelled; leaving here keeps both
    // the swatch and the style.
    if (gChooserCancelled)
        return;
    glDrawColorBox(*TS_ColCol(index), color, false);
    if (!column) {
        ParSet(tsParSS, key, QString::number(color));
        if (index == 8)
            ShowPreview();
        else
            ShowColumnProps(false);
        return;
    }
    // Gets the key without a column id, because the colour goes to every selected column and not
    // just the current one.
    SetForSelectedColumns(QLatin1String(swatchKeys[index]), QString::number(color));
    // The preview shows the colour at once; with several columns it is built again.
    if (const int previewColumn = FindPreviewColumn()) {
        // Walks the rows by their position on screen, past the header rows, and asks the grid
        // which row stands there.
        for (int position = TS_Grid->headerRowCount(); position < TS_Grid->headerRowCount() + TS_Grid->rowCount();
             ++position) {
            const int row = TS_Grid->rowAtPosition(position);
            // The whole look is fetched and put back, so that only one of its colours changes. The
            // number is split from its low byte up: 14483455 becomes QColor(255, 255, 220).
            grid::CellStyle look = TS_Grid->cellStyle(row, previewColumn);
            (index == 0 ? look.backColor : look.foreColor) = QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
            TS_Grid->setCellStyle(row, previewColumn, look);
        }
    }
    if (MultiColumns)
        ShowPreview();
}

// The index isn't needed: all three boxes are written on any click, which leaves the two that
// didn't change with the values they show.
void tsForm::ts_Check_Click(int16_t)
{
    if (ShowingColumn || Loading)
        return;
    ParSet(tsParSS, QStringLiteral("ts_back_col_u"), QString::number(ts_Check(0)->Value()));
    ParSet(tsParSS, QStringLiteral("ts_back_pic_u"), QString::number(ts_Check(1)->Value()));
    ParSet(tsParSS, QStringLiteral("ts_edit_allow"), QString::number(ts_Check(2)->Value()));
    ShowPreview();
}

void tsForm::ts_FitLastCheck_Click()
{
    // Turns the box round for the "no fit" key: checked is 1 and stores 0, unchecked stores 1.
    storeBox(QStringLiteral("ts_nofitlastcol"), int16_t(1 - ts_FitLastCheck->Value()), true);
}

void tsForm::TS_RowHeightCombo_Click()
{
    // An index below 0 means that nothing is selected, and the stored height is kept. What is
    // stored is the entry's index, the same number loadPages selects by.
    if (Loading || TS_RowHeightCombo->ListIndex() < 0)
        return;
    ParSet(tsParSS, QStringLiteral("ts_row_height"), QString::number(TS_RowHeightCombo->ListIndex()));
    ShowPreview();
}

void tsForm::tsSelGradCheck_Click() { storeBox(QStringLiteral("ts_sel_gradient"), tsSelGradCheck->Value(), true); }

void tsForm::tsSelHide_Click() { storeBox(QStringLiteral("ts_sel_hide"), tsSelHide->Value(), true); }

void tsForm::ts_RecIntCheck_Click()
{
    // Done before storeBox, which returns early while loading, so the text boxes follow the check
    // box in that case too.
    enableIntervalControls();
    storeBox(QStringLiteral("ts_recint"), ts_RecIntCheck->Value(), false);
}

void tsForm::ts_RecIntText_Change(int16_t index)
{
    if (Loading || index < 0 || index > 1)
        return;
    ParSet(tsParSS, levelKey("ts_recint", index), ts_RecIntText(index)->Text());
}

void tsForm::showSortCaption()
{
    SortButt->setCaption(pvDescribeParValue(sortTextParType, ParGet(tsParSS, QStringLiteral("ts_sort"))));
}

void tsForm::SortButt_Click()
{
    int32_t formId = styleFormId();
    const QString sort = suShowSortDialog(ParGet(tsParSS, QStringLiteral("ts_sort")), formId, false);
    // A cancelled dialog keeps the sort as it was, also when there was none.
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return;
    ParSet(tsParSS, QStringLiteral("ts_sort"), sort);
    showSortCaption();
}

// Rebuilds one group list and selects the stored field; level 0 then rebuilds level 1, which
// depends on it. The guard restores its former value at the end, so the inner call for level 1
// doesn't lift the one set for level 0.
void tsForm::FillGroupCombo(int16_t level)
{
    const QScopedValueRollback<bool> filling(m_fillingGroups, true);
    ui::ComboBox& combo = *ts_GrCombo(level);
    const int32_t field = keyNumber(levelKey("ts_group_id", level));
    combo.Clear();
    // A second group needs a first one. Without it the second list holds just an empty entry, is
    // disabled, and its stored field is reset to 0.
    if (level == 1 && keyNumber(QStringLiteral("ts_group_id0")) <= 0) {
        combo.AddItem(QString());
        combo.setItemData(0, 0);
        combo.setEnabled(false);
        ParSet(tsParSS, QStringLiteral("ts_group_id1"), QStringLiteral("0"));
    } else {
        glFillFieldsCombo(combo, styleFormId(), true, false, 0, false, false);
        // The empty entry on top carries 0, so choosing it stores "no group field".
        combo.AddItem(QString(), 0);
        combo.setItemData(0, 0);
        combo.setListIndex(-1);
        glSelectByItemData(combo, field);
        combo.setEnabled(true);
    }
    if (level == 0)
        FillGroupCombo(1);
}

void tsForm::ts_GrCombo_Click(int16_t level)
{
    if (Loading || m_fillingGroups || level < 0 || level > 1)
        return;
    // Must be read before the write below, which for level 0 replaces this very key.
    const int32_t previous = keyNumber(QStringLiteral("ts_group_id0"));
    const ui::ComboBox& combo = *ts_GrCombo(level);
    const int32_t field = combo.ListIndex() < 0 ? 0 : combo.ItemData(combo.ListIndex());
    const QString groupKey = levelKey("ts_group_id", level);
    ParSet(tsParSS, groupKey, QString::number(field));
    const bool secondEnabled = ts_GrCombo(1)->isEnabled();
    // The second list is rebuilt only when its state changes: a first field was chosen while it
    // was disabled, or the first field was removed. Changing one first field for another leaves
    // the second choice alone.
    if (level == 0 && (!secondEnabled || field == 0))
        FillGroupCombo(1);
    tsPutGroupFirstInSort(tsParSS, previous, groupKey, QStringLiteral("ts_sort"), SortButt, styleFormId());
    showSortCaption();
}

void tsForm::ts_grSumButt_Click(int16_t level)
{
    // The wizard page works on this global copy of the style. The copy is taken back only when the
    // page answers true, so otherwise the style stays as it was.
    gWizGroupCalcPar = tsParSS;
    QString params = QString::number(level);
    QString tag;
    if (suOpenWizardPage(wizardSummaryPage, params, tag))
        tsParSS = gWizGroupCalcPar;
}

void tsForm::ts_GroupCollapse_Click() { storeBox(QStringLiteral("ts_collapse"), ts_GroupCollapse->Value(), false); }

void tsForm::ts_grHFFont_Click(int16_t level)
{
    const QString key = levelKey("ts_gr_font", level);
    // A cancelled dialog answers the font it started from.
    ParSet(tsParSS, key, suFontToText(suPickFont(suTextToFont(ParGet(tsParSS, key)))));
}

void tsForm::ts_grHFBackCol_Click(int16_t level) { pickGroupColor(levelKey("ts_gr_backcol", level), *ts_grHFBackCol(level)); }

void tsForm::ts_grHFForeCol_Click(int16_t level) { pickGroupColor(levelKey("ts_gr_forecol", level), *ts_grHFForeCol(level)); }

// The swatch is redrawn from the stored key in either case, so after a cancel it shows the old
// colour. No preview is built.
void tsForm::pickGroupColor(const QString& key, ui::PictureBox& swatch)
{
    const int32_t color = suPickColor(keyNumber(key));
    if (!gChooserCancelled)
        ParSet(tsParSS, key, QString::number(color));
    glDrawColorBox(swatch, keyNumber(key), false);
}

void tsForm::ts_BackPic_Click()
{
    ParSet(tsParSS, QStringLiteral("ts_back_pic"), suPickPicture(ParGet(tsParSS, QStringLiteral("ts_back_pic"))));
    ShowPreview();
}

void tsForm::ts_RowsTransp_Click()
{
    const int index = ts_RowsTransp->ListIndex();
    if (Loading || index < 0)
        return;
    // Stores the number the entry's text begins with and not its index, because loadPages looks
    // the entry up by that number.
    ParSet(tsParSS, QStringLiteral("ts_back_rows_transp"), QString::number(numberAtStart(ts_RowsTransp->List(index))));
    ShowPreview();
}

void tsForm::ts_GridCheck_Click()
{
    enableGridControls();
    storeBox(QStringLiteral("ts_grid"), ts_GridCheck->Value(), true);
}

void tsForm::tsGrid3DCheck_Click() { storeBox(QStringLiteral("ts_grid3d"), tsGrid3DCheck->Value(), true); }

void tsForm::ts_HeaderCheck_Click(int16_t)
{
    // Runs before the Loading test, so the controls follow the header box while the page is being
    // filled as well.
    enableHeaderControls();
    if (Loading)
        return;
    // Both boxes are written whichever was clicked, so the index is not used.
    ParSet(tsParSS, QStringLiteral("ts_header"), QString::number(ts_HeaderCheck(0)->Value()));
    ParSet(tsParSS, QStringLiteral("ts_header_hide"), QString::number(ts_HeaderCheck(1)->Value()));
    ShowPreview();
}

} // namespace korva
