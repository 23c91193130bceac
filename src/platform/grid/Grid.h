// The record and list grid: columns, lazily filled rows, styles, groups, in-cell editing and
// drag, drawn by itself so that 2,000,000 rows cost a few bytes each.
#pragma once

#include "platform/grid/GridTypes.h"
#include "platform/grid/Grouping.h"
#include "platform/grid/RowStore.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QMimeData;

namespace korva::grid {

class CellColumn;

// Columns are addressed by number (1-based, the order they were added; a column's cells have
// cell index number - 1) or found by key. Rows are addressed by row number (see RowStore.h) or
// by position: the place in the display order, where a shown header row is position 0.
// Twips measure widths and heights; the hit test and mouse events use the viewport's pixels.
class Grid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    // A number that tells grids apart for as long as they live.
    qint64 handle() const { return m_handle; }

    // Columns.
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int addColumn(const QString& key = {}, const QString& caption = {});
    void removeColumn(int column);
    void removeAllColumns();
    int columnNumber(const QString& key) const; // 0 when no column has the key
    QString columnKey(int column) const;
    void setColumnKey(int column, const QString& key);
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    QPixmap columnHeaderPicture(int column) const;
    void setColumnHeaderPicture(int column, const QPixmap& picture);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int twips);
    bool columnHidden(int column) const;
    void setColumnHidden(int column, bool hidden);
    // A locked column's cells are not edited.
    bool columnLocked(int column) const;
    void setColumnLocked(int column, bool locked);
    bool columnMovable(int column) const;
    void setColumnMovable(int column, bool movable);
    int columnDisplayPosition(int column) const; // 0-based among all columns
    void setColumnDisplayPosition(int column, int position);
    DataType columnDataType(int column) const;
    void setColumnDataType(int column, DataType type);
    SortFlag columnSort(int column) const;
    void setColumnSort(int column, SortFlag flag);
    CellKind columnCellKind(int column) const;
    void setColumnCellKind(int column, CellKind kind);
    EditorSpec columnEditor(int column) const;
    void setColumnEditor(int column, const EditorSpec& editor);
    bool columnMultiLine(int column) const;
    void setColumnMultiLine(int column, bool on);
    // Selected rows keep this column's own colours.
    bool columnNoSelectionColor(int column) const;
    void setColumnNoSelectionColor(int column, bool on);
    CellStyle columnStyle(int column) const;
    void setColumnStyle(int column, const CellStyle& style);

    // Rows.
    int rowCount() const;
    int recordRowCount() const { return m_rows.recordCount(); }
    // Data indexes handed out so far: grows with every record row made, so that with the row
    // count it tells whether rows came or went.
    int dataSlots() const { return m_rows.dataSlots(); }
    // Replaces every row with count empty record rows (data indexes 0 .. count - 1).
    void setRowCount(int count);
    int headerRowCount() const { return m_headerRows; }
    void setHeaderRowCount(int count); // 0 or 1
    int appendRow(const QVariantList& cells = {});
    // Cells separated by the separator, in cell index order.
    int appendRow(const QString& delimited, QChar separator = u';');
    // A new record row placed at the 0-based index among the record rows (0 first; past the end
    // appends). Takes away any grouping, as a re-sort does.
    int insertRow(int index, const QVariantList& cells = {});
    bool removeRow(int row);
    void removeRows(const std::vector<int>& rows);
    void removeAllRows();
    int rowAtPosition(int position) const; // 0 when there is none
    int positionOfRow(int row) const;      // -1 when there is none
    bool rowExists(int row) const;
    RowKind rowKind(int row) const;
    int rowDataIndex(int row) const { return m_rows.dataIndex(row); }
    int rowOfDataIndex(int dataIndex) const { return m_rows.rowOfDataIndex(dataIndex); }
    bool rowSelected(int row) const { return m_rows.selected(row); }
    void setRowSelected(int row, bool selected);
    int rowState(int row) const; // rowStateSelected and the row kind in the low bits
    bool rowHidden(int row) const { return m_rows.hidden(row); }
    void setRowHidden(int row, bool hidden);
    int rowHeight(int row) const; // twips
    void setRowHeight(int row, int twips);
    int defaultRowHeight() const { return m_rowHeightPx * twipsPerPixel; }
    void setDefaultRowHeight(int twips);
    CellStyle rowStyle(int row) const;
    void setRowStyle(int row, const CellStyle& style);
    QString rowKey(int row) const;
    void setRowKey(int row, const QString& key);
    QString groupRowText(int row) const;

    // Cells: by row number and column number, or by data index and cell index.
    QVariant cellValue(int row, int column) const;
    QString cellText(int row, int column) const;
    void setCellValue(int row, int column, const QVariant& value);
    QVariant dataValue(int dataIndex, int cellIndex) const;
    void setDataValue(int dataIndex, int cellIndex, const QVariant& value);
    // The same for data indexes 0 on, one value each (a record grid's ids): a whole-number
    // column takes them at once.
    void setDataValues(int cellIndex, const std::vector<int32_t>& values);
    bool cellReadOnly(int row, int column) const;
    void setCellReadOnly(int row, int column, bool readOnly);
    CellStyle cellStyle(int row, int column) const;
    void setCellStyle(int row, int column, const CellStyle& style);

    // The position of the first row at or after fromPosition whose cell in the keyed column
    // compares to value as asked, -1 when none. Matches takes "^x" for "starts with x" and
    // anything else for "contains"; both ignore case.
    int findRow(const QString& columnKey, const QVariant& value, FindMode mode, int fromPosition = 0) const;
    // Re-sorts the record rows by the columns whose sort flag is set, in display order.
    void sortByFlaggedColumns();

    // Current cell, selection, view.
    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    // While selectionChanging is being answered: the row the user moves to; else the current row.
    int targetRow() const { return m_targetRow ? m_targetRow : m_currentRow; }
    void setCurrentRow(int row);
    void setCurrentCell(int row, int column);
    void moveFirst();
    void moveLast();
    CurrentCell currentCell() const;
    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode) { m_selectionMode = mode; }
    std::vector<PositionRange> selectedRanges() const;
    void selectRange(int firstPosition, int lastPosition);
    void selectAll();
    void clearSelection();
    int firstVisiblePosition() const;
    int lastVisiblePosition() const;
    int topPosition() const;
    void setTopPosition(int position);
    void ensureVisible(int row);
    HitResult hitTest(const QPoint& viewportPoint) const;

    // Look. Named styles: "Normal", "Heading", "Selection", "GroupHeader", "GroupFooter".
    CellStyle style(const QString& name) const { return m_styles.value(name); }
    void setStyle(const QString& name, const CellStyle& style);
    int headerHeight() const { return m_headerHeightPx * twipsPerPixel; }
    void setHeaderHeight(int twips);
    GridLines gridLines() const { return m_gridLines; }
    void setGridLines(GridLines lines, const QColor& color = QColor(192, 192, 192));
    bool lastColumnStretched() const { return m_stretchLast; }
    void setLastColumnStretched(bool on);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    void setBackPicture(const QPixmap& picture);
    // Rows without a colour of their own let the back colour and picture show through.
    void setTransparentRows(bool on);
    // Image index n (1-based; 0 for none) of an image cell draws image n of the list.
    void setImageList(const QList<QPixmap>& images);
    const QList<QPixmap>& imageList() const { return m_images; }
    void setPointer(const QCursor& pointer);
    void fitColumnWidths();
    // The width (twips) that shows a column's caption and its longest cell whole.
    int fittedColumnWidth(int column) const;
    void fitRowHeights();

    // Groups, in level order.
    int addGroup(const GroupDef& group);
    GroupDef group(int level) const { return m_groupDefs.at(level); }
    void setGroup(int level, const GroupDef& group);
    int groupCount() const { return static_cast<int>(m_groupDefs.size()); }
    void removeAllGroups();
    void setAllGroupsCollapsed(bool collapsed);
    void toggleGroup(int headerRow);
    bool groupCollapsed(int headerRow) const;
    // Arranges the rows again after grouping values changed.
    void regroup();

    // Drawing and editing.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    void refresh();
    // Asks again for rows already handed to rowsNeeded, as they come into view.
    void forgetFilledRows();
    bool editingAllowed() const { return m_editingAllowed; }
    void setEditingAllowed(bool on) { m_editingAllowed = on; }
    // Off: clicks and keys leave check-box cells alone, for windows that tick them in their own
    // mouse and key handlers (check lists).
    bool userTicksCheckBoxes() const { return m_userTicksCheckBoxes; }
    void setUserTicksCheckBoxes(bool on) { m_userTicksCheckBoxes = on; }
    bool editMode() const;
    // On: opens the editor on the current cell (start value 0); off: commits it.
    void setEditMode(bool on);
    // Called from beforeEdit: the text editor opens on this text instead of the cell's (a typed
    // start character still replaces it); a secret edit echoes masks, and its value is never
    // written into the cells but kept for takeSecretEditText.
    void setEditStartText(const QString& text, bool secret);
    // The value of the last secret edit that was committed, once; none when there was none.
    std::optional<QString> takeSecretEditText() { return std::exchange(m_secretEdit, std::nullopt); }
    // The cell's rectangle in twips of the grid's own coordinates; null when it is not in view.
    QRect cellArea(int row, int column) const;
    void setDragEnabled(bool on) { m_dragEnabled = on; }
    // Where the last drag over the grid was, in twips of the grid's own coordinates.
    QPoint lastDragPoint() const { return m_dragPoint; }
    // Starts dragging the selected rows now, as a move with the pressed left button does when
    // drag is enabled: dragStarting fills what the drag carries.
    void beginRowDrag() { startRowDrag(); }
    // Off: a right-button press leaves the selection and the current row alone.
    void setRightButtonSelects(bool on) { m_rightButtonSelects = on; }
    void setDropEnabled(bool on);

    // Bytes the grid holds for its rows and cells, for the memory figures.
    size_t memoryBytes() const;

Q_SIGNALS:
    // Before the grid handles a key; cancel swallows it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);
    void keyPress(QChar character, bool& cancel);
    // A key was released (its last release when it repeated).
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint point);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void clicked();
    void doubleClicked();
    // Enter or a double click on a row.
    void rowActivated(int row);
    // The user is about to change the current row or selection; cancel keeps them.
    void selectionChanging(bool& cancel);
    void selectionChanged();
    void scrolled();
    // The first or last visible position changed.
    void viewChanged(int firstPosition, int lastPosition);
    // Record rows coming into view for the first time; fill their cells now.
    void rowsNeeded(const QList<int>& rows);
    // startValue is the code of the typed character that opens the editor, 0 otherwise.
    void beforeEdit(int row, int column, int startValue, bool& cancel);
    // The edited value may be changed; cancel keeps the editor open.
    void validate(int row, int column, QVariant& value, bool& cancel);
    // After an edit that changed the editor's text or choice; an editor left as it opened
    // closes without validate or afterEdit.
    void afterEdit(int row, int column);
    // A click on an action mark, or a key typed into an action-mark cell.
    void cellAction(int row, int column);
    void gotFocus();
    // The focus has moved from the grid to another control of the window; cancel brings it back
    // (lostFocus then does not follow).
    void leaving(bool& cancel);
    void lostFocus();
    void headerClicked(int column);
    void columnMoving(int column, int newPosition, bool& cancel);
    void columnMoved(int column, int newPosition);
    void columnResized(int column);
    // Fill data with what the drag carries; cancel (or no data) keeps the drag from starting.
    void dragStarting(QMimeData& data, bool& cancel);
    // Set action to what a drop here would do; it starts as Qt::IgnoreAction.
    void dragOver(const QMimeData* data, const korva::grid::HitResult& target, Qt::DropAction& action);
    void dropped(const QMimeData* data, const korva::grid::HitResult& target, Qt::DropAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column;
    struct RowLook {
        CellStyle style;
        int heightPx = -1;
        QString key;
    };
    struct ColumnSpan {
        int index; // column number - 1
        int x;     // content coordinates
        int width;
    };

    Column* col(int column) const;
    int fittedWidthPx(const Column& column) const;
    // Brings groups and calculations up to date before rows are read by position.
    void arrange() const;
    void arrangeGroups() const;
    void rowsChanged();
    void updateScrollBars();
    void noteView();
    // Hands the rows in the range not asked for before to rowsNeeded; true when there were any.
    bool askForRows(int firstIndex, int lastIndex);
    // Indexes of the first and last row drawn in the viewport, -1 and -1 when none.
    std::pair<int, int> visibleIndexes() const;
    std::vector<ColumnSpan> columnSpans() const;
    int rowHeightPx(int row) const;
    int rowsPerPage() const;
    int topIndex() const;
    QRect cellRect(int row, int column) const; // viewport pixels, null when not in view
    CellStyle effectiveStyle(int row, int column) const;
    QString displayText(int row, int column) const;
    void paintHeader(QPainter& p, const std::vector<ColumnSpan>& spans);
    void paintRecordRow(QPainter& p, int row, int y, int h, const std::vector<ColumnSpan>& spans);
    void paintGroupRow(QPainter& p, int row, int y, int h, int width);
    void paintGridLines(QPainter& p, const QRect& r);
    // User moves: ask selectionChanging first, then change and report.
    bool userSelect(int row, int column, Qt::KeyboardModifiers modifiers);
    void moveByKey(int key, Qt::KeyboardModifiers modifiers);
    bool beginEdit(int startValue);
    bool commitEdit();
    void cancelEdit();
    void closeEditor();
    void toggleCheck(int row, int column, int startValue);
    // Validate, then store: false when the handler cancelled.
    bool storeEdit(int row, int column, QVariant value);
    int groupLevelIndent(int row) const;
    bool cellEditable(int row, int column) const;
    void startRowDrag();
    // The focus went to another control: asks leaving, takes the focus back when it is refused,
    // else reports lostFocus.
    void focusLeft();
    void changed();

    QString m_tag;
    qint64 m_handle;
    std::vector<std::unique_ptr<Column>> m_columns;
    std::vector<int> m_displayOrder; // column indexes (number - 1) in display order
    mutable RowStore m_rows;
    QHash<int, RowLook> m_rowLooks; // by row number, only rows with a look of their own
    QHash<QString, CellStyle> m_styles;
    std::vector<GroupDef> m_groupDefs;
    mutable Grouping m_grouping;
    mutable bool m_arrangeDirty = false;
    mutable bool m_textsDirty = false;
    mutable bool m_scrollDirty = false;

    int m_headerRows = 1;
    int m_rowHeightPx = 20;
    int m_headerHeightPx = 22;
    GridLines m_gridLines = GridLines::Flat;
    QColor m_gridColor{192, 192, 192};
    bool m_stretchLast = false;
    QColor m_backColor{Qt::white};
    QPixmap m_backPicture;
    bool m_transparentRows = false;
    QList<QPixmap> m_images;
    QCursor m_pointer;

    int m_currentRow = 0;
    int m_currentColumn = 0;
    int m_anchorRow = 0;
    int m_targetRow = 0;
    SelectionMode m_selectionMode = SelectionMode::Single;
    bool m_redraw = true;
    bool m_editingAllowed = false;
    bool m_userTicksCheckBoxes = true;
    bool m_dragEnabled = false;
    bool m_rightButtonSelects = true;
    bool m_dropEnabled = false;
    bool m_asking = false; // inside rowsNeeded: cell writes need no repaint of their own
    int m_viewFirst = -1;
    int m_viewLast = -1;

    // Editing.
    QPointer<QLineEdit> m_lineEdit;
    QPointer<QComboBox> m_combo;
    QWidget* m_editor = nullptr;
    int m_editRow = 0;
    int m_editColumn = 0;
    bool m_committing = false;
    std::optional<QString> m_editStart; // what beforeEdit asked the editor to open on
    int m_comboStartIndex = -1;         // the drop-down editor's item when it opened
    std::optional<QString> m_editOpenText; // the text editor's text when it opened; none when typing opened it
    bool m_editSecret = false;
    std::optional<QString> m_secretEdit;
    bool m_focusFromEditor = false; // the closing editor hands the focus back

    // Mouse gestures.
    QPoint m_pressPoint;
    int m_pressRow = 0;
    int m_resizeColumn = 0;
    int m_moveColumn = 0;
    bool m_headerDragged = false;
    QPoint m_dragPoint;
};

} // namespace korva::grid
