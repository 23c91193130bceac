/*
 * Keeps the columns, rows, styles, groups and current cell of a grid widget and has the viewport
 * and scroll bars follow their changes. Column numbers start at 1, with 0 for none; a record's row
 * number is its data index plus 1, and a position also counts the header row. Setters store a
 * change and raise dirty flags; code that depends on the row order calls arrange() first, which
 * rebuilds the group rows or their texts and then the scroll bars. insertRow and the sort bring in
 * a new record order by the same steps: clear the grouping, setOrder(), rowsChanged().
 */
#include "platform/grid/Grid.h"

#include "platform/grid/CellColumn.h"
#include "platform/grid/GridColumn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <atomic>
#include <numeric>

namespace korva::grid {

namespace {

// Counting starts at 1, so no grid gets handle 0.
std::atomic<qint64> nextHandle{1};

// Adds half a pixel before the integer division, so the result is rounded to the nearest pixel and
// not down. A negative size gives 0.
int toPx(int twips)
{
    return (std::max(0, twips) + twipsPerPixel / 2) / twipsPerPixel;
}

// A leading ^ ties the rest of the pattern to the start of the text; everything else is taken
// literally, not as a regular expression. So "^ab" matches "Abc" but not "cab", while "ab" matches
// both.
bool matchesPattern(const QString& text, const QString& pattern)
{
    if (pattern.startsWith(u'^'))
        return text.startsWith(pattern.mid(1), Qt::CaseInsensitive);
    return text.contains(pattern, Qt::CaseInsensitive);
}

} // namespace

Grid::Grid(QWidget* parent) : QAbstractScrollArea(parent), m_handle(nextHandle++)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held down.
    viewport()->setMouseTracking(true);
    // Qt no longer erases the viewport before a paint event, so painting has to cover every pixel
    // of the area it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);

    // Normal is the one built-in style with both colors, a font and an alignment set. The others
    // leave out what they do not change, so code reading them must allow for unset fields.
    CellStyle normal;
    normal.backColor = QColor(Qt::white);
    normal.foreColor = QColor(Qt::black);
    normal.font = font();
    normal.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_styles.insert(QStringLiteral("Normal"), normal);
    CellStyle heading;
    heading.backColor = palette().color(QPalette::Button);
    heading.foreColor = palette().color(QPalette::ButtonText);
    m_styles.insert(QStringLiteral("Heading"), heading);
    CellStyle selection;
    selection.backColor = QColor(51, 153, 255);
    selection.foreColor = QColor(Qt::white);
    m_styles.insert(QStringLiteral("Selection"), selection);
    QFont bold = font();
    bold.setBold(true);
    CellStyle groupHeader;
    groupHeader.backColor = QColor(230, 230, 230);
    groupHeader.foreColor = QColor(Qt::black);
    groupHeader.font = bold;
    m_styles.insert(QStringLiteral("GroupHeader"), groupHeader);
    CellStyle groupFooter;
    groupFooter.backColor = QColor(255, 255, 220);
    groupFooter.foreColor = QColor(Qt::black);
    m_styles.insert(QStringLiteral("GroupFooter"), groupFooter);
}

Grid::~Grid() = default;

// Turns a column number into its column. Null for 0 and for numbers out of range is what lets the
// getters answer with a default and the setters do nothing for an unknown column.
Grid::Column* Grid::col(int column) const
{
    return column >= 1 && column <= columnCount() ? m_columns[column - 1].get() : nullptr;
}

// Requests made while redraw is off are dropped, not queued; setRedraw(true) makes up for them
// with one full update.
void Grid::changed()
{
    if (m_redraw && !m_asking)
        viewport()->update();
}

// ---- Columns ----

int Grid::addColumn(const QString& key, const QString& caption)
{
    auto c = std::make_unique<Column>();
    c->key = key;
    c->caption = caption;
    m_columns.push_back(std::move(c));
    // m_displayOrder holds 0-based indexes into m_columns. columnCount() already includes the new
    // column here, so its index is one less.
    m_displayOrder.push_back(columnCount() - 1);
    updateScrollBars();
    changed();
    return columnCount();
}

void Grid::removeColumn(int column)
{
    if (!col(column))
        return;
    // The edit ends while its column still exists and the column numbers have not moved yet.
    if (editMode())
        cancelEdit();
    const int index = column - 1;
    m_columns.erase(m_columns.begin() + index);
    std::erase(m_displayOrder, index);
    // Indexes behind the removed column move down by one, to match m_columns. For example,
    // removing index 0 from the order 2, 0, 1 leaves 2, 1, which becomes 1, 0.
    for (int& d : m_displayOrder)
        if (d > index)
            --d;
    // The column that moves into the gap becomes current. If the last column went, its left
    // neighbor does: removing column 3 of 3 gives 2, and removing the only column gives 0.
    if (m_currentColumn == column)
        m_currentColumn = columnCount() ? std::min(column, columnCount()) : 0;
    else if (m_currentColumn > column)
        --m_currentColumn;
    m_arrangeDirty = !m_groupDefs.empty();
    updateScrollBars();
    changed();
}

void Grid::removeAllColumns()
{
    if (editMode())
        cancelEdit();
    m_columns.clear();
    m_displayOrder.clear();
    m_currentColumn = 0;
    m_arrangeDirty = !m_groupDefs.empty();
    updateScrollBars();
    changed();
}

// Gives the first column with exactly this key, or 0. As col(0) is null, the result can go
// straight into col() without a check.
int Grid::columnNumber(const QString& key) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (m_columns[i]->key == key)
            return i + 1;
    return 0;
}

QString Grid::columnKey(int column) const
{
    const Column* c = col(column);
    return c ? c->key : QString();
}

void Grid::setColumnKey(int column, const QString& key)
{
    if (Column* c = col(column)) {
        c->key = key;
        m_arrangeDirty = !m_groupDefs.empty();
    }
}

QString Grid::columnCaption(int column) const
{
    const Column* c = col(column);
    return c ? c->caption : QString();
}

void Grid::setColumnCaption(int column, const QString& caption)
{
    if (Column* c = col(column)) {
        c->caption = caption;
        // Captions are handed to the group levels, so the group texts need recomputing, but the
        // rows stay where they are.
        m_textsDirty = !m_groupDefs.empty();
        changed();
    }
}

QPixmap Grid::columnHeaderPicture(int column) const
{
    const Column* c = col(column);
    return c ? c->picture : QPixmap();
}

void Grid::setColumnHeaderPicture(int column, const QPixmap& picture)
{
    if (Column* c = col(column)) {
        c->picture = picture;
        changed();
    }
}

int Grid::columnWidth(int column) const
{
    const Column* c = col(column);
    return c ? c->widthPx * twipsPerPixel : 0;
}

// The width is kept in whole pixels, so columnWidth() may return a slightly different number of
// twips than was set here.
void Grid::setColumnWidth(int column, int twips)
{
    if (Column* c = col(column)) {
        c->widthPx = toPx(twips);
        updateScrollBars();
        changed();
    }
}

bool Grid::columnHidden(int column) const
{
    const Column* c = col(column);
    return c && c->hidden;
}

void Grid::setColumnHidden(int column, bool hidden)
{
    if (Column* c = col(column)) {
        c->hidden = hidden;
        updateScrollBars();
        changed();
    }
}

bool Grid::columnLocked(int column) const
{
    const Column* c = col(column);
    return c && c->locked;
}

void Grid::setColumnLocked(int column, bool locked)
{
    if (Column* c = col(column))
        c->locked = locked;
}

bool Grid::columnMovable(int column) const
{
    const Column* c = col(column);
    return c && c->movable;
}

void Grid::setColumnMovable(int column, bool movable)
{
    if (Column* c = col(column))
        c->movable = movable;
}

// The position counts from 0 and includes hidden columns; it is -1 for an unknown column.
int Grid::columnDisplayPosition(int column) const
{
    const auto it = std::find(m_displayOrder.begin(), m_displayOrder.end(), column - 1);
    return it == m_displayOrder.end() ? -1 : static_cast<int>(it - m_displayOrder.begin());
}

void Grid::setColumnDisplayPosition(int column, int position)
{
    if (!col(column))
        return;
    // The column is taken out before the position is applied, so the position is the one it ends
    // up at. With the order 0, 1, 2, moving column 1 to position 2 goes through 1, 2 to 1, 2, 0. A
    // position that is too large means last.
    std::erase(m_displayOrder, column - 1);
    position = std::clamp(position, 0, static_cast<int>(m_displayOrder.size()));
    m_displayOrder.insert(m_displayOrder.begin() + position, column - 1);
    changed();
}

DataType Grid::columnDataType(int column) const
{
    const Column* c = col(column);
    return c ? c->cells.type() : DataType::Text;
}

void Grid::setColumnDataType(int column, DataType type)
{
    if (Column* c = col(column)) {
        c->cells.setType(type);
        changed();
    }
}

SortFlag Grid::columnSort(int column) const
{
    const Column* c = col(column);
    return c ? c->sort : SortFlag::None;
}

// Only records the flag. Records move when sortByFlaggedColumns() runs, and a grouping column's
// direction is read when arrangeGroups() next runs, which regroup() forces.
void Grid::setColumnSort(int column, SortFlag flag)
{
    if (Column* c = col(column))
        c->sort = flag;
}

CellKind Grid::columnCellKind(int column) const
{
    const Column* c = col(column);
    return c ? c->kind : CellKind::Text;
}

void Grid::setColumnCellKind(int column, CellKind kind)
{
    if (Column* c = col(column)) {
        c->kind = kind;
        changed();
    }
}

EditorSpec Grid::columnEditor(int column) const
{
    const Column* c = col(column);
    return c ? c->editor : EditorSpec();
}

void Grid::setColumnEditor(int column, const EditorSpec& editor)
{
    if (Column* c = col(column)) {
        c->editor = editor;
        changed();
    }
}

bool Grid::columnMultiLine(int column) const
{
    const Column* c = col(column);
    return c && c->multiLine;
}

void Grid::setColumnMultiLine(int column, bool on)
{
    if (Column* c = col(column)) {
        c->multiLine = on;
        changed();
    }
}

bool Grid::columnNoSelectionColor(int column) const
{
    const Column* c = col(column);
    return c && c->noSelectionColor;
}

void Grid::setColumnNoSelectionColor(int column, bool on)
{
    if (Column* c = col(column)) {
        c->noSelectionColor = on;
        changed();
    }
}

CellStyle Grid::columnStyle(int column) const
{
    const Column* c = col(column);
    return c ? c->style : CellStyle();
}

void Grid::setColumnStyle(int column, const CellStyle& style)
{
    if (Column* c = col(column)) {
        c->style = style;
        changed();
    }
}

// ---- Rows ----

void Grid::rowsChanged()
{
    if (!m_groupDefs.empty())
        m_arrangeDirty = true;
    // The current and the anchor row are held by number, so both fall back to 0, meaning none,
    // once their row is gone.
    if (m_currentRow && !m_rows.exists(m_currentRow))
        m_currentRow = 0;
    if (m_anchorRow && !m_rows.exists(m_anchorRow))
        m_anchorRow = 0;
    // Scroll ranges follow at the next look, so that adding rows one by one stays cheap.
    m_scrollDirty = true;
    changed();
}

int Grid::rowCount() const
{
    // Group rows count as rows too, so pending grouping has to be done before counting.
    arrange();
    return m_rows.count();
}

// Starts over rather than resizing: even with an unchanged count, the cell values, row looks and
// grouping are dropped, an open edit is cancelled and no row stays current.
void Grid::setRowCount(int count)
{
    if (editMode())
        cancelEdit();
    m_rows.setRecordCount(count);
    for (auto& c : m_columns) {
        c->cells.clear();
        c->cells.expectRows(count);
    }
    m_rowLooks.clear();
    m_grouping = Grouping();
    m_currentRow = m_anchorRow = 0;
    verticalScrollBar()->setValue(0);
    rowsChanged();
}

void Grid::removeAllRows()
{
    setRowCount(0);
}

void Grid::setHeaderRowCount(int count)
{
    // There is one header row or none, so a count of 5 also gives 1. Positions shift by this
    // number in every conversion between position and row index.
    m_headerRows = count > 0 ? 1 : 0;
    updateScrollBars();
    changed();
}

int Grid::appendRow(const QVariantList& cells)
{
    const int row = m_rows.appendRecord();
    const int dataIndex = row - 1;
    // Cells go in by column number, not by display position. Surplus cells are ignored, and
    // columns without a cell stay empty in the new row.
    for (int i = 0; i < cells.size() && i < columnCount(); ++i)
        m_columns[i]->cells.setValue(dataIndex, cells[i]);
    rowsChanged();
    return row;
}

int Grid::appendRow(const QString& delimited, QChar separator)
{
    QVariantList cells;
    // split() keeps empty parts, so "a||c" with separator | gives three cells and c still lands in
    // the third column.
    for (const QString& part : delimited.split(separator))
        cells << part;
    return appendRow(cells);
}

// Appends the row first, so it gets its number as any appended row does, wherever it ends up. The
// index counts records from 0, without header or group rows; a negative one, or one past the
// records, leaves the row where it was appended.
int Grid::insertRow(int index, const QVariantList& cells)
{
    const int row = appendRow(cells);
    // recordCount() already includes the new row: with 3 records before the call it is 4, so index
    // 3 needs no move.
    if (index < 0 || index >= m_rows.recordCount() - 1)
        return row;
    arrange();
    std::vector<int32_t> order = m_rows.recordOrder();
    order.pop_back();
    order.insert(order.begin() + index, row);
    // The grouping is cleared before the order goes in, because that order lists records only.
    // rowsChanged() then marks the groups for rebuilding.
    m_grouping.clear(m_rows);
    m_rows.setOrder(std::move(order));
    rowsChanged();
    return row;
}

bool Grid::removeRow(int row)
{
    arrange();
    if (!m_rows.exists(row))
        return false;
    removeRows({row});
    return true;
}

void Grid::removeRows(const std::vector<int>& rows)
{
    arrange();
    if (editMode() && std::find(rows.begin(), rows.end(), m_editRow) != rows.end())
        cancelEdit();
    // Has to run before removeMany(), since exists() is false for the rows afterwards and their
    // values and looks would be left behind.
    for (int row : rows)
        if (m_rows.exists(row) && m_rows.kind(row) == RowKind::Record) {
            const int dataIndex = m_rows.dataIndex(row);
            for (auto& c : m_columns)
                c->cells.setValue(dataIndex, {});
            m_rowLooks.remove(row);
        }
    m_rows.removeMany(rows);
    rowsChanged();
}

// With a header row, position 1 is the first row below it; without one, position 0 is.
int Grid::rowAtPosition(int position) const
{
    arrange();
    return m_rows.rowAt(position - m_headerRows);
}

int Grid::positionOfRow(int row) const
{
    arrange();
    const int index = m_rows.indexOf(row);
    return index < 0 ? -1 : index + m_headerRows;
}

bool Grid::rowExists(int row) const
{
    arrange();
    return m_rows.exists(row);
}

RowKind Grid::rowKind(int row) const
{
    arrange();
    return m_rows.kind(row);
}

QString Grid::groupRowText(int row) const
{
    arrange();
    return m_rows.groupText(row);
}

// Unlike setCurrentCell(), this neither moves the current row nor emits selectionChanged; the same
// goes for selectRange(), selectAll() and clearSelection().
void Grid::setRowSelected(int row, bool selected)
{
    arrange();
    m_rows.setSelected(row, selected);
    changed();
}

int Grid::rowState(int row) const
{
    arrange();
    // The selected flag is combined with the row kind in one number, so callers have to mask out
    // the part they want.
    return (m_rows.selected(row) ? rowStateSelected : 0) | static_cast<int>(m_rows.kind(row));
}

void Grid::setRowHidden(int row, bool hidden)
{
    arrange();
    m_rows.setHidden(row, hidden);
    updateScrollBars();
    changed();
}

// A row look may exist just for a style or key, with a negative height that stands for the
// default. A height of 0 is a real height of its own.
int Grid::rowHeightPx(int row) const
{
    const auto it = m_rowLooks.constFind(row);
    return it != m_rowLooks.cend() && it->heightPx >= 0 ? it->heightPx : m_rowHeightPx;
}

int Grid::rowHeight(int row) const
{
    return rowHeightPx(row) * twipsPerPixel;
}

void Grid::setRowHeight(int row, int twips)
{
    if (!m_rows.exists(row))
        return;
    // toPx() turns a negative height into 0, so passing one does not bring back the default
    // height.
    m_rowLooks[row].heightPx = toPx(twips);
    updateScrollBars();
    changed();
}

void Grid::setDefaultRowHeight(int twips)
{
    m_rowHeightPx = std::max(1, toPx(twips));
    updateScrollBars();
    changed();
}

CellStyle Grid::rowStyle(int row) const
{
    return m_rowLooks.value(row).style;
}

void Grid::setRowStyle(int row, const CellStyle& style)
{
    // Without this check, operator[] would add a look for a row number that does not exist.
    if (!m_rows.exists(row))
        return;
    m_rowLooks[row].style = style;
    changed();
}

QString Grid::rowKey(int row) const
{
    return m_rowLooks.value(row).key;
}

void Grid::setRowKey(int row, const QString& key)
{
    if (m_rows.exists(row))
        m_rowLooks[row].key = key;
}

// ---- Cells ----

QVariant Grid::cellValue(int row, int column) const
{
    // Needs no arrange(): a record's data index follows from its row number, not from its place
    // among the rows.
    const Column* c = col(column);
    return c ? c->cells.value(m_rows.dataIndex(row)) : QVariant();
}

QString Grid::cellText(int row, int column) const
{
    const Column* c = col(column);
    return c ? c->cells.text(m_rows.dataIndex(row)) : QString();
}

void Grid::setCellValue(int row, int column, const QVariant& value)
{
    setDataValue(m_rows.dataIndex(row), column - 1, value);
}

QVariant Grid::dataValue(int dataIndex, int cellIndex) const
{
    const Column* c = col(cellIndex + 1);
    return c ? c->cells.value(dataIndex) : QVariant();
}

void Grid::setDataValue(int dataIndex, int cellIndex, const QVariant& value)
{
    Column* c = col(cellIndex + 1);
    if (!c || dataIndex < 0 || dataIndex >= m_rows.dataSlots())
        return;
    // A new value in a grouping column moves the row to another group; any other new value
    // changes at most the group texts.
    const bool groupsBy = std::any_of(
        m_groupDefs.begin(), m_groupDefs.end(), [c](const GroupDef& def) { return def.columnKey == c->key; });
    // The old value has to be compared before setValue() replaces it. Writing an equal value
    // causes no regrouping.
    if (groupsBy && c->cells.value(dataIndex) != value)
        m_arrangeDirty = m_scrollDirty = true;
    c->cells.setValue(dataIndex, value);
    if (!m_groupDefs.empty())
        m_textsDirty = true;
    changed();
}

void Grid::setDataValues(int cellIndex, const std::vector<int32_t>& values)
{
    Column* c = col(cellIndex + 1);
    if (!c)
        return;
    const bool groupsBy = std::any_of(
        m_groupDefs.begin(), m_groupDefs.end(), [c](const GroupDef& def) { return def.columnKey == c->key; });
    const int slots = m_rows.dataSlots();
    // Values go in one by one where setDataValue() is needed: for a grouping column it notices
    // changed groups, and it drops values beyond the last slot, such as the last two of 5 values
    // for 3 slots. setPackedValues() must come last in the condition, because it stores the values
    // when it succeeds.
    if (groupsBy || values.size() > static_cast<size_t>(std::max(slots, 0)) || !c->cells.setPackedValues(values)) {
        for (size_t i = 0; i < values.size(); ++i)
            setDataValue(static_cast<int>(i), cellIndex, values[i]);
        return;
    }
    if (!m_groupDefs.empty())
        m_textsDirty = true;
    changed();
}

bool Grid::cellReadOnly(int row, int column) const
{
    const Column* c = col(column);
    return c && c->cells.readOnly(m_rows.dataIndex(row));
}

void Grid::setCellReadOnly(int row, int column, bool readOnly)
{
    // A row without a data index, such as a group row, has no cells of its own to mark.
    if (Column* c = col(column); c && m_rows.dataIndex(row) >= 0)
        c->cells.setReadOnly(m_rows.dataIndex(row), readOnly);
}

CellStyle Grid::cellStyle(int row, int column) const
{
    const Column* c = col(column);
    const CellStyle* look = c ? c->cells.look(m_rows.dataIndex(row)) : nullptr;
    return look ? *look : CellStyle();
}

void Grid::setCellStyle(int row, int column, const CellStyle& style)
{
    if (Column* c = col(column); c && m_rows.dataIndex(row) >= 0) {
        c->cells.lookFor(m_rows.dataIndex(row)) = style;
        changed();
    }
}

// ---- Find and sort ----

int Grid::findRow(const QString& columnKey, const QVariant& value, FindMode mode, int fromPosition) const
{
    arrange();
    const Column* c = col(columnNumber(columnKey));
    if (!c)
        return -1;
    // In a column of another type, a value that reads as a number is compared by amount, so "5.0"
    // finds 5. Otherwise the texts are compared, with regard to case.
    const bool numeric = c->cells.type() != DataType::Text && c->cells.type() != DataType::Picture;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    const QString text = value.toString();
    // Hidden rows are searched as well. A start position above the first row begins at the first
    // row, and the start row itself can be the hit.
    for (int i = std::max(0, fromPosition - m_headerRows), n = m_rows.count(); i < n; ++i) {
        const int dataIndex = m_rows.dataIndex(m_rows.rowAt(i));
        if (dataIndex < 0)
            continue;
        bool hit = false;
        switch (mode) {
        case FindMode::Equals:
        case FindMode::Differs: {
            const QVariant v = c->cells.value(dataIndex);
            bool equal;
            // An empty cell would convert to 0, so it is compared as text and does not match a
            // search for 0.
            if (numeric && isNumber && v.isValid())
                equal = v.toDouble() == number;
            else
                equal = c->cells.text(dataIndex) == text;
            // Differs is the exact opposite of Equals, so an empty cell is a hit when looking for
            // what differs from 5.
            hit = (mode == FindMode::Equals) == equal;
            break;
        }
        case FindMode::Contains:
            hit = c->cells.text(dataIndex).contains(text, Qt::CaseInsensitive);
            break;
        case FindMode::Matches:
            hit = matchesPattern(c->cells.text(dataIndex), text);
            break;
        }
        if (hit)
            return i + m_headerRows;
    }
    return -1;
}

void Grid::sortByFlaggedColumns()
{
    std::vector<const Column*> keys;
    // The leftmost flagged column on screen is the first sort key, whatever its column number.
    for (int index : m_displayOrder)
        if (m_columns[index]->sort != SortFlag::None)
            keys.push_back(m_columns[index].get());
    if (keys.empty())
        return;
    arrange();
    const std::vector<int32_t> records = m_rows.recordOrder();
    std::vector<int32_t> dataIndexes(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        dataIndexes[i] = records[i] - 1;
    std::vector<ColumnKeys> columnKeys;
    for (const Column* c : keys)
        columnKeys.emplace_back(&c->cells, dataIndexes);
    // ColumnKeys compares entries of the list, not row numbers, so positions in the list are
    // sorted and turned back into rows below. With records 3, 1, 2 holding 20, 10, 30, ascending
    // gives perm 1, 0, 2 and the order 1, 3, 2.
    std::vector<int> perm(records.size());
    std::iota(perm.begin(), perm.end(), 0);
    // The sort is stable, so records equal in all keys keep their present order.
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int r = columnKeys[k].compare(a, b);
            // Reversing the comparison for a descending key also reverses the place of empty
            // values: first when ascending, last when descending.
            if (r != 0)
                return keys[k]->sort == SortFlag::Ascending ? r < 0 : r > 0;
        }
        return false;
    });
    std::vector<int32_t> order(records.size());
    for (size_t i = 0; i < perm.size(); ++i)
        order[i] = records[perm[i]];
    m_grouping.clear(m_rows);
    m_rows.setOrder(std::move(order));
    rowsChanged();
}

// ---- Current cell and selection ----

void Grid::setCurrentRow(int row)
{
    // Keeps the current column, or takes the first one if none is current yet.
    setCurrentCell(row, m_currentColumn ? m_currentColumn : (columnCount() ? 1 : 0));
}

void Grid::setCurrentCell(int row, int column)
{
    arrange();
    if (!m_rows.exists(row))
        return;
    // Moving to another cell commits the open edit; if that fails, the current cell and the
    // selection stay as they are. Setting the cell being edited again leaves the edit open.
    if (editMode() && (row != m_editRow || column != m_editColumn) && !commitEdit())
        return;
    // The row becomes the only selected one, also when it was the current row of a larger
    // selection.
    const bool rowChanged = row != m_currentRow;
    const bool selectionChanges = rowChanged || m_rows.selectedCount() != 1 || !m_rows.selected(row);
    m_currentRow = row;
    m_anchorRow = row;
    // An unknown column keeps the current one, while the row still changes.
    m_currentColumn = col(column) ? column : m_currentColumn;
    if (selectionChanges) {
        m_rows.clearSelection();
        m_rows.setSelected(row, true);
    }
    // A hidden or folded row can be current, but there is nothing on screen to scroll to.
    if (m_rows.hidden(row) || m_rows.folded(row)) {
        changed();
    } else {
        ensureVisible(row);
    }
    // Emitted after the row, column and selection are all set, so a connected slot reads the new
    // state.
    if (selectionChanges)
        Q_EMIT selectionChanged();
    changed();
}

void Grid::moveFirst()
{
    arrange();
    // Searches from the first index on for a row that is shown, as hidden and folded rows cannot
    // be moved to; with none shown, the current row stays.
    const int index = m_rows.nextShown(0, 1);
    if (index >= 0)
        setCurrentRow(m_rows.rowAt(index));
}

void Grid::moveLast()
{
    arrange();
    const int index = m_rows.nextShown(m_rows.count() - 1, -1);
    if (index >= 0)
        setCurrentRow(m_rows.rowAt(index));
}

CurrentCell Grid::currentCell() const
{
    CurrentCell cell;
    cell.row = m_currentRow;
    cell.column = m_currentColumn;
    cell.columnKey = columnKey(m_currentColumn);
    // Comes from cellEditable(), the same row and column as the rest, and not from the cell's
    // read-only flag directly.
    cell.readOnly = !cellEditable(m_currentRow, m_currentColumn);
    const QRect r = cellRect(m_currentRow, m_currentColumn);
    if (!r.isNull()) {
        // cellRect() is relative to the viewport, while callers get the place within the whole
        // grid widget. For a null rectangle, left, top and height keep their defaults.
        const QPoint inGrid = viewport()->mapTo(this, r.topLeft());
        cell.left = inGrid.x() * twipsPerPixel;
        cell.top = inGrid.y() * twipsPerPixel;
        cell.height = r.height() * twipsPerPixel;
    }
    return cell;
}

std::vector<PositionRange> Grid::selectedRanges() const
{
    arrange();
    std::vector<PositionRange> out;
    for (const auto& [first, last] : m_rows.selectedIndexRanges())
        out.push_back({first + m_headerRows, last + m_headerRows});
    return out;
}

void Grid::selectRange(int firstPosition, int lastPosition)
{
    arrange();
    m_rows.selectIndexes(firstPosition - m_headerRows, lastPosition - m_headerRows, true);
    changed();
}

void Grid::selectAll()
{
    arrange();
    m_rows.selectAll();
    changed();
}

// The current row stays current. Setting it again selects it, because setCurrentCell() also looks
// at the number of selected rows.
void Grid::clearSelection()
{
    m_rows.clearSelection();
    changed();
}

// ---- Groups ----

int Grid::addGroup(const GroupDef& group)
{
    m_groupDefs.push_back(group);
    m_arrangeDirty = true;
    changed();
    // The level that setGroup() expects for the new group is one less than this count.
    return groupCount();
}

void Grid::setGroup(int level, const GroupDef& group)
{
    if (level < 0 || level >= groupCount())
        return;
    m_groupDefs[level] = group;
    m_arrangeDirty = true;
    changed();
}

void Grid::removeAllGroups()
{
    m_groupDefs.clear();
    // arrangeGroups() must run once more with an empty level list, as the old group rows are still
    // among the rows.
    m_arrangeDirty = true;
    changed();
}

// Rebuilds the groups at once, also when nothing is marked dirty, as after setColumnSort() on a
// grouping column.
void Grid::regroup()
{
    m_arrangeDirty = true;
    arrange();
    updateScrollBars();
    changed();
}

void Grid::setAllGroupsCollapsed(bool collapsed)
{
    arrange();
    m_grouping.setAllCollapsed(m_rows, collapsed);
    updateScrollBars();
    changed();
}

void Grid::toggleGroup(int headerRow)
{
    arrange();
    if (m_rows.kind(headerRow) != RowKind::GroupHeader)
        return;
    m_grouping.toggle(m_rows, headerRow);
    updateScrollBars();
    changed();
}

bool Grid::groupCollapsed(int headerRow) const
{
    arrange();
    return m_rows.collapsed(headerRow);
}

// Does the pending work when a reader needs it, so a run of changes costs one rebuild. It is const
// because plain getters such as rowCount() start it.
void Grid::arrange() const
{
    if (m_arrangeDirty || m_textsDirty)
        arrangeGroups();
    if (m_scrollDirty) {
        // Cleared before the call, so an arrange() reached from updateScrollBars() finds nothing
        // left to do. The groups come first, since their rows change the scroll range.
        m_scrollDirty = false;
        const_cast<Grid*>(this)->updateScrollBars();
    }
}

void Grid::arrangeGroups() const
{
    std::vector<GroupLevel> levels;
    for (const GroupDef& def : m_groupDefs) {
        GroupLevel level;
        const Column* c = col(columnNumber(def.columnKey));
        // A group whose column key is unknown still gets its level, with a null column and no
        // caption, so the levels stay in step with m_groupDefs.
        level.column = c ? &c->cells : nullptr;
        level.caption = c ? c->caption : QString();
        level.descending = c && c->sort == SortFlag::Descending;
        level.header = GroupExpression(def.headerText);
        level.footer = GroupExpression(def.footerText);
        level.footerShown = def.footerShown;
        for (const GroupCalcDef& calc : def.calcs) {
            const Column* target = col(columnNumber(calc.columnKey));
            level.calcs.emplace_back(calc.kind, target ? &target->cells : nullptr);
        }
        levels.push_back(std::move(level));
    }
    // Both flags are cleared after either branch, so the full arrangement has to cover the texts
    // too. Computing the texts alone leaves the rows in place.
    if (m_arrangeDirty)
        m_grouping.arrange(m_rows, levels);
    else
        m_grouping.computeTexts(m_rows, levels);
    m_arrangeDirty = m_textsDirty = false;
    // The current row may have been a group row that the rebuild did away with.
    if (m_currentRow && !m_rows.exists(m_currentRow))
        const_cast<Grid*>(this)->m_currentRow = 0;
}

// ---- Drawing switches and sizes ----

void Grid::setStyle(const QString& name, const CellStyle& style)
{
    // Replaces the whole style of that name; fields left unset are not taken from the previous
    // one.
    m_styles.insert(name, style);
    changed();
}

void Grid::setHeaderHeight(int twips)
{
    m_headerHeightPx = toPx(twips);
    updateScrollBars();
    changed();
}

void Grid::setGridLines(GridLines lines, const QColor& color)
{
    m_gridLines = lines;
    m_gridColor = color;
    changed();
}

void Grid::setLastColumnStretched(bool on)
{
    m_stretchLast = on;
    updateScrollBars();
    changed();
}

void Grid::setBackColor(const QColor& color)
{
    m_backColor = color;
    changed();
}

void Grid::setBackPicture(const QPixmap& picture)
{
    m_backPicture = picture;
    changed();
}

void Grid::setTransparentRows(bool on)
{
    m_transparentRows = on;
    changed();
}

void Grid::setImageList(const QList<QPixmap>& images)
{
    m_images = images;
    changed();
}

// Takes the widest of the caption, with its picture, and the lines of every stored value,
// including those of hidden rows. A 60 pixel caption with a 16 pixel picture needs 60 + 12 + 16 +
// 4 = 92, so a value line of 90 wins with 98. The font is the column's, else that of Normal, else
// the widget's; fonts set on single cells are not considered.
int Grid::fittedWidthPx(const Column& c) const
{
    const QFontMetrics fm(
        c.style.font.value_or(m_styles.value(QStringLiteral("Normal")).font.value_or(font())));
    int width = fm.horizontalAdvance(c.caption) + 12 + (c.picture.isNull() ? 0 : c.picture.width() + 4);
    c.cells.forEach([&](int, const QVariant& v) {
        for (const QString& line : v.toString().split(u'\n'))
            width = std::max(width, fm.horizontalAdvance(line) + 8);
    });
    if (c.kind != CellKind::Text)
        width = std::max(width, 24);
    return width;
}

int Grid::fittedColumnWidth(int column) const
{
    const Column* c = col(column);
    return c ? fittedWidthPx(*c) * twipsPerPixel : 0;
}

void Grid::fitColumnWidths()
{
    for (auto& c : m_columns)
        c->widthPx = fittedWidthPx(*c);
    updateScrollBars();
    changed();
}

void Grid::fitRowHeights()
{
    const QFontMetrics fm(m_styles.value(QStringLiteral("Normal")).font.value_or(font()));
    for (auto& c : m_columns) {
        if (!c->multiLine)
            continue;
        c->cells.forEach([&](int dataIndex, const QVariant& v) {
            const int lines = static_cast<int>(v.toString().count(u'\n')) + 1;
            const int row = m_rows.rowOfDataIndex(dataIndex);
            // Rows with a single line get no look here, so they keep following the default height.
            if (row && lines > 1) {
                RowLook& look = m_rowLooks[row];
                // Heights only grow: the row's present height takes part, so the tallest of
                // several multi-line columns wins and a shortened text does not lower the row.
                // Three lines at a spacing of 16 need 3 * 16 + 4 = 52 pixels.
                look.heightPx = std::max({look.heightPx, m_rowHeightPx, lines * fm.lineSpacing() + 4});
            }
        });
    }
    updateScrollBars();
    changed();
}

void Grid::setRedraw(bool on)
{
    m_redraw = on;
    if (on) {
        updateScrollBars();
        viewport()->update();
    }
}

void Grid::refresh()
{
    arrange();
    updateScrollBars();
    // Goes to the viewport directly, not through changed(), so the update is requested even while
    // redraw is off.
    viewport()->update();
}

void Grid::forgetFilledRows()
{
    m_rows.forgetAsked();
    changed();
}

void Grid::setPointer(const QCursor& pointer)
{
    m_pointer = pointer;
    viewport()->setCursor(pointer);
}

void Grid::setDropEnabled(bool on)
{
    m_dropEnabled = on;
    setAcceptDrops(on);
    // Drag events over the cells reach the viewport, so it has to accept drops as well as the grid
    // itself.
    viewport()->setAcceptDrops(on);
}

// An estimate of the rows, row looks and columns; styles, pictures and group texts are not in the
// sum.
size_t Grid::memoryBytes() const
{
    size_t bytes = m_rows.memoryBytes() + static_cast<size_t>(m_rowLooks.size()) * (sizeof(RowLook) + 16);
    for (const auto& c : m_columns)
        bytes += c->cells.memoryBytes();
    return bytes;
}

} // namespace korva::grid
