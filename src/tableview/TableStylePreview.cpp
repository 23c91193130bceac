// The table-style editor's preview grid (two sample rows in the edited style, whose columns the
// user picks, drags and widens) and its style-buffer buttons: rename, copy, paste and delete.
#include "tableview/TableStyleForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/SmallServices.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "tableview/CheckList.h"
#include "tableview/StyleBuffer.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableStyleEditing.h"
#include "tableview/TableStyleKeys.h"

#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t yesNoCancelQuestion = MsgBoxYesNoCancel | MsgBoxQuestion;

bool showsSampleText(const grid::Grid& preview, int column)
{
    return !isRecordGridFixedKey(preview.columnKey(column)) && preview.columnDataType(column) != grid::DataType::Picture
        && preview.columnCellKind(column) == grid::CellKind::Text;
}

} // namespace

void tsForm::ShowPreview()
{
    if (NoPreview)
        return;
    TS_Grid->setBackColor(m_previewBackColor);
    tsSet(this, *TS_Grid, tsParSS);
    for (int column = 1; column <= TS_Grid->columnCount(); ++column)
        TS_Grid->setColumnMovable(column, !isRecordGridFixedKey(TS_Grid->columnKey(column)));
    TS_Grid->removeAllRows();
    const int loadedColumn = TS_Grid->columnNumber(QLatin1String(loadedFlagColumnKey));
    const QString samples[] = {QStringLiteral("Test"), QStringLiteral("Test Sel")};
    int lastRow = 0;
    for (const QString& sample : samples) {
        lastRow = TS_Grid->appendRow();
        // The samples count as loaded rows: there is no record to read for them.
        if (loadedColumn)
            TS_Grid->setCellValue(lastRow, loadedColumn, 1);
        for (int column = 1; column <= TS_Grid->columnCount(); ++column)
            if (showsSampleText(*TS_Grid, column))
                TS_Grid->setCellValue(lastRow, column, sample);
    }
    // The second row shows the selection's look.
    TS_Grid->setCurrentRow(lastRow);
    markCurrentPreviewColumn();
}

void tsForm::TS_Grid_HeaderClick(int column)
{
    const QString key = TS_Grid->columnKey(column);
    if (column < 1 || isRecordGridFixedKey(key))
        return;
    const int scroll = TS_Grid->horizontalScrollBar()->value();
    const int32_t id = key.toInt();
    // The list follows the chosen column, which becomes the only selected one.
    for (int position = 0; position < ts_Cols->rowCount(); ++position) {
        const int row = ts_Cols->rowAtPosition(position);
        if (row && suKeyNumber(ts_Cols->cellText(row, checkListKeyColumn)) == id) {
            const QScopedValueRollback<int16_t> quiet(Loading, -1);
            ts_Cols->setCurrentRow(row);
            break;
        }
    }
    Loading = 0;
    CurColumnId = id;
    SelColumnIds.assign(1, id);
    SelColumnCount = 1;
    MultiColumns = 0;
    ShowColumnProps(true);
    TS_Grid->horizontalScrollBar()->setValue(scroll);
}

// The sample rows are never selected by the user: a click on a cell chooses its column instead.
void tsForm::TS_Grid_RowChange(bool& cancel) { cancel = true; }

void tsForm::TS_Grid_ColumnMove(int column, int newPosition, bool& cancel)
{
    if (MovingColumn)
        return;
    cancel = true;
    if (isRecordGridFixedKey(TS_Grid->columnKey(column)))
        return;
    const QScopedValueRollback<int16_t> moving(MovingColumn, -1);
    // The leading columns stay in front: a column dropped on them becomes the first style column.
    TS_Grid->setColumnDisplayPosition(column, std::max(newPosition, firstStyleColumnPosition()));
    CurColumnId = TS_Grid->columnKey(column).toInt();
    SyncPreviewColumns();
    SetList(true);
}

void tsForm::TS_Grid_ColumnResize(int) { SyncPreviewColumns(); }

void tsForm::TS_Grid_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at)
{
    const grid::HitResult hit = TS_Grid->hitTest(at);
    if (button == Qt::LeftButton && hit.area == grid::HitArea::DataCell && hit.column > 0)
        TS_Grid_HeaderClick(hit.column);
}

void tsForm::updateTSBuffButts() { tsBuffButt(pasteButton)->setEnabled(!styleBufferOf(EditFormIndex).isEmpty()); }

void tsForm::tsBuffButt_Click(int16_t index)
{
    switch (index) {
    case renameButton: {
        const QString name = suInputBox(txGetText(857, 2), ParGet(tsParSS, QStringLiteral("ts_name")));
        ParSet(tsParSS, QStringLiteral("ts_name"), name);
        UpdateCaption();
        break;
    }
    case copyButton:
        styleBufferOf(EditFormIndex) = tsParSS;
        updateTSBuffButts();
        break;
    case pasteButton:
        if (suMsgBox(txGetText(2890, 0), yesNoCancelQuestion) == AnswerYes)
            pasteStyle();
        break;
    case deleteButton:
        if (suMsgBox(txGetText(2945, 0), yesNoCancelQuestion) == AnswerYes) {
            CancelButt->setTag(QString());
            tsParSS = QStringLiteral("delete");
            Hide();
        }
        break;
    default:
        break;
    }
}

// The buffer's looks replace the style's, which keeps its id and form; the editor then loads
// again as when it opens.
void tsForm::pasteStyle()
{
    const QString buffer = styleBufferOf(EditFormIndex);
    tsCopyStyleKeys(tsParSS, buffer, true);
    Init(AllowSort, AllowGroup, ForPrint);
    Form_Activate();
}

} // namespace korva
