/*
 * Sets up grids as dialog lists and changes their rows afterwards. Both set-ups start from
 * clearListGrid, so columns, row heights and editing are applied to an empty grid. Key presses and
 * mouse clicks in check lists end in the same toggle, which checks the row and column itself.
 * Updates to an icon list go by key: the row is looked up in display order, changed if found, and
 * the grid is redrawn either way.
 */
#include "tableview/ListGrids.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "dialogs/Fonts.h"
#include "platform/grid/Grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace korva {

namespace {

constexpr int accessRowTwips = 300;
constexpr int accessCheckTwips = 600;
constexpr int16_t enterKey = 13;
constexpr int16_t spaceKey = 32;
const QString checkColumnKey = QStringLiteral("chec");

// 1 minus the old value: 1 becomes 0 and 0 becomes 1.
void toggleCheckCell(grid::Grid& grid, int row, int column)
{
    // Covers callers that pass on the current row or a looked-up column unchecked: a row that does
    // not exist or a column outside 1 to columnCount leaves the grid as it is.
    if (!grid.rowExists(row) || column < 1 || column > grid.columnCount())
        return;
    grid.setCellValue(row, column, 1 - grid.cellValue(row, column).toInt());
}

bool isTrue(const QString& value)
{
    // Accepts "true" in any case and any number but 0, so "-1" and " 2 " are true; "0", an empty
    // text and other words are false.
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double n = v.toDouble(&number);
    return number && n != 0;
}

} // namespace

int listTextHeight()
{
    // The font is read at each call, so a later set-up follows a changed main window font. The
    // metrics are in pixels and the grid measures in twips, hence the factor.
    const QWidget* main = mainWindowLink().window();
    const QFontMetrics metrics(main ? main->font() : QApplication::font());
    return metrics.height() * grid::twipsPerPixel;
}

void clearListGrid(grid::Grid& grid)
{
    grid.removeAllRows();
    grid.removeAllGroups();
    grid.removeAllColumns();
    grid.setLastColumnStretched(true);
    grid.setUserTicksCheckBoxes(true);
    suApplyCharset(&grid);
}

void setListSelectionLook(grid::Grid& grid, const QColor& back, const QColor& backEnd, const QColor& text)
{
    // Starts from the grid's present "Selection" style, so whatever is not set here, including the
    // text colour when none is given, stays as it was.
    grid::CellStyle selection = grid.style(QStringLiteral("Selection"));
    selection.backColor = back;
    selection.gradient = grid::Gradient{back, backEnd, false};
    if (text.isValid())
        selection.foreColor = text;
    grid.setStyle(QStringLiteral("Selection"), selection);
}

void tsSetupAccessGrid(grid::Grid& grid)
{
    clearListGrid(grid);
    grid.setDefaultRowHeight(accessRowTwips);
    grid.setEditingAllowed(true);
    grid.setGridLines(grid::GridLines::None);
    grid.setHeaderRowCount(1);
    for (int item = 1; item <= 2; ++item) {
        // Columns are numbered as they are added: "read" is 1, "write" 2 and "name" 3. As the last
        // one, "name" takes the stretched width that clearListGrid asked for.
        const int check = grid.addColumn(
            item == 1 ? QStringLiteral("read") : QStringLiteral("write"), txGetText(2510, item));
        grid.setColumnCellKind(check, grid::CellKind::CheckBox);
        grid.setColumnDataType(check, grid::DataType::Long);
        grid.setColumnWidth(check, accessCheckTwips);
    }
    const int name = grid.addColumn(QStringLiteral("name"), txGetText(2510, 3));
    grid.setColumnLocked(name, true);
    setListSelectionLook(grid, QColor(0, 0, 255), QColor(0, 0, 100), QColor());
    grid.refresh();
}

void tsSetupPlainList(grid::Grid& grid, double rowFactor)
{
    grid.setHeaderRowCount(0);
    clearListGrid(grid);
    // Rounded to the nearest twip: a text height of 255 and a factor of 1.5 give 382.5, so rows
    // are 383 high.
    grid.setDefaultRowHeight(int(std::lround(listTextHeight() * rowFactor)));
    grid.setEditingAllowed(false);
}

bool tsCheckListKeyPress(grid::Grid& grid, int16_t keyCode)
{
    if (keyCode != enterKey && keyCode != spaceKey)
        return false;
    toggleCheckCell(grid, grid.currentRow(), 1);
    return true;
}

void tsCheckListMouseUp(grid::Grid& grid)
{
    if (grid.columnKey(grid.currentColumn()) != checkColumnKey)
        return;
    toggleCheckCell(grid, grid.currentRow(), grid.columnNumber(checkColumnKey));
}

int tsFindIconListRow(const grid::Grid& grid, const QString& key)
{
    // Positions count the heading rows too, so with one heading row and three rows the walk covers
    // positions 1 to 3. Rows that are not records are passed over.
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (row > 0 && grid.rowKind(row) == grid::RowKind::Record && grid.cellText(row, 1) == key)
            return row;
    }
    return 0;
}

void tsUpdateIconListRow(grid::Grid& grid, const QString& key, const QString& operation, const QString& value)
{
    constexpr int textColumn = 3;
    if (const int row = tsFindIconListRow(grid, key)) {
        if (operation == QLatin1String("ghosted")) {
            // The row's own style is copied and only its text colour changed, which keeps its
            // other settings.
            grid::CellStyle look = grid.rowStyle(row);
            look.foreColor = isTrue(value) ? QColor(200, 200, 200) : QColor(0, 0, 0);
            grid.setRowStyle(row, look);
        } else if (operation == QLatin1String("text")) {
            grid.setCellValue(row, textColumn, value);
        } else if (operation == QLatin1String("select")) {
            grid.setCurrentRow(row);
        }
    }
    grid.refresh();
}

} // namespace korva
