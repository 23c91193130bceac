// Stand-in: a style gives the grid its columns (caption, width, alignment), its header row and
// its row height; the cells show each field's display text, the form-icon column its icon. Fonts, colours, backgrounds, colour
// rules, grouping and editing come with the table view.
#include "tableview/TableStyleApply.h"

#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "shell/FormFieldLists.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/IconList.h"

#include <QObject>

namespace korva {

namespace {

const QString recordIdKey = QStringLiteral("id");
constexpr int32_t formIconField = -3; // its text is the index of a menu image
constexpr const char* fillerProperty = "korvaCellFiller";

QString styleColumnTitle(const QString& style, int32_t formId, int32_t fieldId)
{
    const QString own = ParGet(style, QStringLiteral("ts_col_title") + QString::number(fieldId)).trimmed();
    if (!own.isEmpty())
        return own;
    if (fieldId < 0)
        return glSpecialElName(fieldId);
    const int16_t formIndex = frFormIndex(formId);
    if (formIndex < 0)
        return {};
    const FormDef& form = formAt(formIndex);
    const int16_t element = frElementIndex(fieldId, form);
    return element >= 0 ? form.Elements[size_t(element)].Name : QString();
}

// The cells of the rows now in view: each data column shows its field of the row's record.
void fillStyleRows(grid::Grid& grid, const QList<int>& rows)
{
    const int idColumn = grid.columnNumber(recordIdKey);
    if (idColumn == 0)
        return;
    RecordData record;
    for (const int row : rows) {
        const int32_t recordId = grid.cellValue(row, idColumn).toInt();
        if (recordId > 0 && neLoadQeRec(recordId, record, false, false))
            tsFillRecordCells(grid, row, record, -1);
    }
}

void ensureRecordIdColumn(grid::Grid& grid)
{
    if (grid.columnNumber(recordIdKey) != 0)
        return;
    const int column = grid.addColumn(recordIdKey, QStringLiteral("ID"));
    grid.setColumnDataType(column, grid::DataType::Long);
}

} // namespace

void tsSet(QWidget*, grid::Grid& grid, const QString& style)
{
    if (!grid.property(fillerProperty).toBool()) {
        grid.setProperty(fillerProperty, true);
        QObject::connect(&grid, &grid::Grid::rowsNeeded, &grid, [&grid](const QList<int>& rows) { fillStyleRows(grid, rows); });
    }
    if (style.isEmpty()) {
        ensureRecordIdColumn(grid);
        grid.setHeaderRowCount(1);
        return;
    }
    grid.removeAllColumns();
    ensureRecordIdColumn(grid);
    grid.setColumnHidden(grid.columnNumber(recordIdKey), true);
    const int32_t formId = ParGetNum(style, QStringLiteral("ts_form_id"));
    const int32_t count = ParGetNum(style, QStringLiteral("ts_col_n"));
    for (int32_t position = 0; position < count; ++position) {
        const int32_t fieldId = ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(position));
        const QString key = QString::number(fieldId);
        if (grid.columnNumber(key) != 0)
            continue; // a field shown twice keeps its first column
        const int column = grid.addColumn(key, styleColumnTitle(style, formId, fieldId));
        const int32_t width = ParGetNum(style, QStringLiteral("ts_col_width") + key);
        grid.setColumnWidth(column, width > 0 ? width : 1500);
        if (fieldId == formIconField) {
            grid.setColumnCellKind(column, grid::CellKind::ImageIndex);
            grid.setColumnDataType(column, grid::DataType::Long);
        }
        const int32_t align = ParGetNum(style, QStringLiteral("ts_col_align") + key);
        grid.setColumnStyle(column, grid::CellStyle{.alignment = align == 1 ? Qt::AlignRight
                                                         : align == 2                    ? Qt::AlignHCenter
                                                                                         : Qt::AlignLeft});
    }
    grid.setHeaderRowCount(ParGetNum(style, QStringLiteral("ts_header")) == 1 ? 1 : 0);
    grid.setLastColumnStretched(ParGetNum(style, QStringLiteral("ts_nofitlastcol")) != 1);
    const int32_t level = ParGetNum(style, QStringLiteral("ts_row_height"));
    grid.setDefaultRowHeight((level / 2 + 1) * 20 * 15);
    grid.forgetFilledRows();
}

void tsFillRecordCells(grid::Grid& grid, int row, const RecordData& record, int32_t fieldId)
{
    const int idColumn = grid.columnNumber(recordIdKey);
    const int iconColumn = grid.columnNumber(QString::number(formIconField));
    for (int column = 1; column <= grid.columnCount(); ++column) {
        if (column == idColumn)
            continue;
        bool isField = false;
        const int32_t columnField = grid.columnKey(column).toInt(&isField);
        if (!isField || (fieldId != -1 && columnField != fieldId))
            continue;
        const QString text = qeFieldText(record, columnField, false, false, QString());
        grid.setCellValue(row, column, column == iconColumn ? QVariant(text.toInt()) : QVariant(text));
    }
    // Showing a form's icon may have added it to the menu images.
    if (iconColumn > 0 && (fieldId == -1 || fieldId == formIconField))
        tsTakeMenuImages(grid);
}

bool tsHasColumn(const grid::Grid& grid, const QString& key) { return grid.columnNumber(key) != 0; }

} // namespace korva
