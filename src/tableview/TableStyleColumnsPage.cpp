// The table-style editor's columns page: the list of fields that can be columns, the current and
// selected columns, their properties, moving them and keeping the preview's columns in step.
#include "tableview/TableStyleForm.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/Fonts.h"
#include "dialogs/SmallServices.h"
#include "dialogs/TableViewColumns.h"
#include "options/ColourRulesPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/MenuImages.h"
#include "tableview/CheckList.h"
#include "tableview/ListGrids.h"
#include "tableview/TableStyleColumns.h"
#include "tableview/TableStyleEditing.h"
#include "tableview/TableStyleKeys.h"

#include <QFont>
#include <QFontMetrics>
#include <QScopedValueRollback>

namespace korva {

namespace {

constexpr int16_t enterKeyCode = 13;
constexpr int16_t spaceKeyCode = 32;

QString idText(int32_t id) { return QString::number(id); }

int32_t listRowId(const grid::Grid& list, int row) { return suKeyNumber(list.cellText(row, checkListKeyColumn)); }

int32_t listRowCheck(const grid::Grid& list, int row) { return list.cellValue(row, checkListStateColumn).toInt(); }

// The rows of the list in display order.
std::vector<int> listRows(const grid::Grid& list)
{
    std::vector<int> rows;
    // Display positions include the header rows, so the data rows start after them; a position
    // without a row gives 0 and is skipped.
    for (int position = list.headerRowCount(); position < list.headerRowCount() + list.rowCount(); ++position)
        if (const int row = list.rowAtPosition(position))
            rows.push_back(row);
    return rows;
}

// Arial at 8 points fills in for what the font text leaves out.
QFont fontOf(const FontSpec& spec)
{
    QFont base(QStringLiteral("Arial"));
    base.setPointSize(8);
    return fontOver(spec, base);
}

} // namespace

void tsForm::SetList(bool selectCurrent)
{
    tsSetupCheckList(*ts_Cols);
    ts_Cols->setSelectionMode(grid::SelectionMode::Multiple);
    QStringList keys, captions, icons;
    int32_t count = 0;
    suListTableViewColumns(tsParSS, keys, captions, icons, count, true);
    // Bounded by both lists as well as the count, so a shorter list is not read past its end.
    for (int32_t i = 0; i < count && i < captions.size() && i < keys.size(); ++i) {
        const QString& caption = captions.at(i);
        // The second character of a caption is the check state and the text follows it: "x1Name"
        // gives state 1 and "Name".
        ts_Cols->appendRow(QVariantList{caption.mid(1, 1).toInt(), caption.mid(2), keys.at(i), i});
    }
    if (!selectCurrent)
        return;
    // If the current column is not in the list, the current row stays as it is.
    for (const int row : listRows(*ts_Cols))
        if (listRowId(*ts_Cols, row) == CurColumnId) {
            ts_Cols->setCurrentRow(row);
            break;
        }
}

void tsForm::ts_Cols_RowChange()
{
    // Without a current row the earlier column and selection are kept.
    const int current = ts_Cols->currentRow();
    if (!current)
        return;
    CurColumnId = listRowId(*ts_Cols, current);
    SelColumnIds.clear();
    for (const int row : listRows(*ts_Cols))
        if (ts_Cols->rowSelected(row))
            SelColumnIds.push_back(listRowId(*ts_Cols, row));
    // The current column stands in when no row is selected, so the setters that work on the
    // selection have a column to write to.
    if (SelColumnIds.empty())
        SelColumnIds.push_back(CurColumnId);
    SelColumnCount = int32_t(SelColumnIds.size());
    MultiColumns = SelColumnCount > 1 ? -1 : 0;
    // The preview is rebuilt here, as another column or selection is being shown.
    ShowColumnProps(false);
}

void tsForm::ts_Cols_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Keeps the key from the grid's own handling. Space is dealt with in ts_Cols_KeyPress.
    cancel = true;
    if (tsCheckListKeyPress(*ts_Cols, enterKeyCode))
        listTicked();
}

void tsForm::ts_Cols_KeyPress(QChar character, bool& cancel)
{
    if (character != QLatin1Char(' '))
        return;
    cancel = true;
    if (tsCheckListKeyPress(*ts_Cols, spaceKeyCode))
        listTicked();
}

// The cells cannot be typed over; ticks change through the key and mouse handlers.
void tsForm::ts_Cols_BeforeEdit(int, int, int, bool& cancel) { cancel = true; }

void tsForm::ts_Cols_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint)
{
    const int row = ts_Cols->currentRow();
    if (button != Qt::LeftButton || !row)
        return;
    // The state is compared before and after the click, so a click that leaves the tick alone
    // rebuilds nothing.
    const int32_t before = listRowCheck(*ts_Cols, row);
    tsCheckListMouseUp(*ts_Cols);
    if (listRowCheck(*ts_Cols, row) != before)
        listTicked();
}

// A shown column is removed, a field not shown appended; a locked row (2) turns to -1, which
// neither adds nor removes, so a locked column stays.
void tsForm::listTicked()
{
    if (!ts_Cols->currentRow())
        return;
    SyncPreviewColumns();
    // The preview is kept because SyncPreviewColumns has already rebuilt it if a column came or
    // went.
    ShowColumnProps(true);
}

// Fills the property controls from the style text and then brings the preview into step. With
// keepPreview the preview is rebuilt just when SyncPreviewColumns adds or removes a column.
void tsForm::ShowColumnProps(bool keepPreview)
{
    if (Loading)
        return;
    // Filling the controls can raise their change events, and those handlers return while this is
    // set. Without it, showing a column would write its alignment to the whole selection. The old
    // value comes back on leaving, so a nested call does not lift the guard early.
    const QScopedValueRollback<int16_t> showing(ShowingColumn, -1);
    // Comes first because the colours and alignment read below may be defaults written here.
    tsEnsureColumnDefaults(tsParSS, CurColumnId);

    const int currentRow = ts_Cols->currentRow();
    const QString which = MultiColumns ? QString::number(SelColumnCount)
        : currentRow                   ? ts_Cols->cellText(currentRow, checkListTextColumn)
                                       : tsGetColumnTitle(tsParSS, styleFormId(), CurColumnId, true);
    const QString icon = menuImageExists(QStringLiteral("prop")) ? QStringLiteral("prop") : QStringLiteral("arsel");
    SetSeparator(*tsColSep(4), txGetText(865, 4) + QStringLiteral(" (") + which + QLatin1Char(')'), false, false,
        false, icon, -1);
    // Title, position and lock belong to one column, so their controls are hidden while several
    // are selected.
    const bool single = !MultiColumns;
    for (QWidget* control : std::initializer_list<QWidget*>{
             ColLab(2), ts_ColText, ColLab(4), tsMoveButt(0), tsMoveButt(1), ts_LockCheck})
        control->setVisible(single);

    const QString id = idText(CurColumnId);
    glDrawColorBox(*TS_ColCol(0), keyNumber(QStringLiteral("ts_col_colb") + id), false);
    glDrawColorBox(*TS_ColCol(1), keyNumber(QStringLiteral("ts_col_colf") + id), false);
    tsShowRuleCount(*TS_Butt(3), tsParSS, CurColumnId);
    // A stored alignment outside the list shows as left, as the grid draws it.
    const int32_t align = keyNumber(QStringLiteral("ts_col_align") + id);
    AlignCombo->setListIndex(align >= 0 && align <= 2 ? align : 0);
    // Shows the stored title itself: an empty box means the header uses the field's name.
    ts_ColText->setText(ParGet(tsParSS, QStringLiteral("ts_col_title") + id));
    ts_LockCheck->setValue(keyNumber(QStringLiteral("ts_col_lock") + id) != 0 ? 1 : 0);

    SyncPreviewColumns();
    if (!keepPreview)
        ShowPreview();
    // Follows the calls above because the column must be in the preview before it can be marked.
    markCurrentPreviewColumn();
    // State 1 is a shown column that is free to move; 0 is not shown, and a locked row has 2 or
    // -1.
    tsMoveButt(0)->setEnabled(currentRow && listRowCheck(*ts_Cols, currentRow) == 1);
    tsMoveButt(1)->setEnabled(tsMoveButt(0)->isEnabled());
}

void tsForm::markCurrentPreviewColumn()
{
    const int column = FindPreviewColumn();
    const int row = TS_Grid->currentRow();
    if (row) {
        // Visits the whole row, so the underline of the column that was current before is taken
        // away in the same pass.
        for (int c = 1; c <= TS_Grid->columnCount(); ++c) {
            grid::CellStyle look = TS_Grid->cellStyle(row, c);
            look.underline = c == column;
            TS_Grid->setCellStyle(row, c, look);
        }
    }
    // Only text columns take a font and colour rules: not the form icon nor pictures.
    const bool text = column > 0 && TS_Grid->columnCellKind(column) == grid::CellKind::Text
        && TS_Grid->columnDataType(column) != grid::DataType::Picture;
    TS_Butt(0)->setEnabled(text);
    TS_Butt(3)->setEnabled(text);
    TS_Grid->refresh();
}

void tsForm::SyncPreviewColumns()
{
    // Saves what the user did in the preview, such as dragged widths and order, before a rebuild
    // from the style would undo it.
    tsStoreColumnLayout(*TS_Grid, tsParSS);
    bool changed = false;
    for (const int row : listRows(*ts_Cols)) {
        const int32_t id = listRowId(*ts_Cols, row);
        const int32_t check = listRowCheck(*ts_Cols, row);
        const int column = TS_Grid->columnNumber(idText(id));
        // Column number 0 means the preview lacks the column, so a shown column already there is
        // left alone.
        if (check == 1 && column == 0) {
            const int added = TS_Grid->addColumn(idText(id), tsGetColumnTitle(tsParSS, styleFormId(), id, true));
            TS_Grid->setColumnWidth(added, keyNumber(QStringLiteral("ts_col_width") + idText(id)));
            changed = true;
        } else if (check == 0 && column != 0) {
            TS_Grid->removeColumn(column);
            changed = true;
        }
    }
    if (changed) {
        // Stored a second time because positions and count have changed. Removing 7 from the ids
        // 5, 7, 9 leaves ts_col_id0 as 5, ts_col_id1 as 9 and a count of 2.
        tsStoreColumnLayout(*TS_Grid, tsParSS);
        ShowPreview();
    }
}

// Returns 0 when the current column is not in the preview. The fixed keys are negative numbers
// like the ids of special columns, so they are ruled out before the comparison.
int tsForm::FindPreviewColumn() const
{
    for (int column = TS_Grid->columnCount(); column >= 1; --column)
        if (!isRecordGridFixedKey(TS_Grid->columnKey(column)) && TS_Grid->columnKey(column) == idText(CurColumnId))
            return column;
    return 0;
}

int tsForm::firstStyleColumnPosition() const
{
    int fixed = 0;
    for (int column = 1; column <= TS_Grid->columnCount(); ++column)
        if (isRecordGridFixedKey(TS_Grid->columnKey(column)))
            ++fixed;
    // Display positions count from 0, so the number of fixed columns is also the position of the
    // first style column.
    return fixed;
}

void tsForm::tsMoveButt_Click(int16_t index)
{
    const int column = FindPreviewColumn();
    if (!column) {
        ui::Beep();
        return;
    }
    const int position = TS_Grid->columnDisplayPosition(column);
    const bool left = index == 0;
    // With 3 fixed and 4 style columns the style positions run from 3 to 6: a move left stops at 3
    // and a move right at 6.
    if ((left && position <= firstStyleColumnPosition()) || (!left && position >= TS_Grid->columnCount() - 1)) {
        ui::Beep();
        return;
    }
    TS_Grid->setColumnDisplayPosition(column, position + (left ? -1 : 1));
    // The new order must be in the style text before SetList, which lists the columns from that
    // text and makes the moved one current again.
    SyncPreviewColumns();
    SetList(true);
}

void tsForm::TS_Butt_Click(int16_t index)
{
    if (index == 0)
        columnFont_Click();
    else if (index == 2)
        headerFont_Click();
    else if (index == 3)
        colourRules_Click();
}

void tsForm::SetForSelectedColumns(const QString& key, const QString& value)
{
    for (const int32_t id : SelColumnIds)
        ParSet(tsParSS, key + idText(id), value);
    // Before a row change has recorded a selection, the value goes to the current column.
    if (SelColumnIds.empty())
        ParSet(tsParSS, key + idText(CurColumnId), value);
}

void tsForm::columnFont_Click()
{
    // The dialog starts from the current column's font, even when the result goes to several
    // columns.
    const FontSpec chosen = suPickFont(suTextToFont(ParGet(tsParSS, QStringLiteral("ts_col_font") + idText(CurColumnId))));
    if (gDialogsState.fontDialogCancelled == QLatin1String("1"))
        return;
    const QString text = suFontToText(chosen);
    SetForSelectedColumns(QStringLiteral("ts_col_font"), text);
    fitRowHeightToFont(text);
}

// Rows are made high enough for the new column font; the list's handler stores the height and
// rebuilds the preview.
void tsForm::fitRowHeightToFont(const QString& fontText)
{
    const QFontMetrics metrics(fontOf(suTextToFont(fontText)));
    const double height = double(metrics.boundingRect(fontSampleText()).height()) * gProgram.twipsPerPixelY;
    const int before = TS_RowHeightCombo->ListIndex();
    // Rows already high enough keep their height, and the preview just takes the new font.
    if (height > TS_Grid->defaultRowHeight()) {
        const int index = rowHeightIndexFor(height, gProgram.twipsPerPixelY, rowHeightEntries);
        TS_RowHeightCombo->setListIndex(index);
        // An unchanged index does not set off the list's handler, so the preview has to be rebuilt
        // here.
        if (index == before)
            ShowPreview();
    } else {
        ShowPreview();
    }
    ShowColumnProps(true);
}

void tsForm::headerFont_Click()
{
    // A cancelled dialog answers the font it started from, which is written back as it was.
    const FontSpec chosen = suPickFont(suTextToFont(ParGet(tsParSS, QStringLiteral("ts_header_font"))));
    ParSet(tsParSS, QStringLiteral("ts_header_font"), suFontToText(chosen));
    ShowPreview();
}

void tsForm::colourRules_Click()
{
    if (!suEditColorRules(tsParSS, idText(CurColumnId), styleFormId(), false))
        return;
    ShowColumnProps(true);
    // The rules were edited for the current column alone; they are copied to the rest of the
    // selection before the preview is rebuilt.
    copyColumnRules(tsParSS, CurColumnId, SelColumnIds);
    ShowPreview();
}

void tsForm::AlignCombo_Click()
{
    // Stops the value that ShowColumnProps puts into the list from being stored as a choice of the
    // user.
    if (ShowingColumn || Loading)
        return;
    // The list index is the stored value: 0 left, 1 right, 2 centred.
    SetForSelectedColumns(QStringLiteral("ts_col_align"), QString::number(AlignCombo->ListIndex()));
    ShowPreview();
    ShowColumnProps(true);
}

void tsForm::ts_ColText_Change()
{
    if (Loading || ShowingColumn)
        return;
    // Clearing the box stores an empty title, and tsGetColumnTitle then falls back to the field's
    // name.
    ParSet(tsParSS, QStringLiteral("ts_col_title") + idText(CurColumnId), ts_ColText->Text());
    ShowPreview();
}

void tsForm::ts_LockCheck_Click()
{
    if (Loading || ShowingColumn)
        return;
    // Written for the current column alone, in line with the box being hidden for a multiple
    // selection.
    ParSet(tsParSS, QStringLiteral("ts_col_lock") + idText(CurColumnId), QString::number(ts_LockCheck->Value()));
}

} // namespace korva
