// The grid's answers to the user: keys, mouse, in-cell editing, focus, drag and drop.
#include "platform/grid/Grid.h"

#include "platform/grid/GridColumn.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace korva::grid {

namespace {

// Pixels on either side of a column's right edge: an edge at 100 is gripped from 97 to 103.
constexpr int resizeGrip = 3;
constexpr int actionMarkWidth = 16;
constexpr int glyphHitWidth = 20;

bool truthy(const QVariant& v)
{
    // Judges by text, since cells may hold numbers, booleans or strings. Empty, "0" and "false" in
    // any case are off; all else is on, even "0.0".
    const QString s = v.toString().trimmed();
    return !s.isEmpty() && s != u"0" && s.compare(u"false", Qt::CaseInsensitive) != 0;
}

} // namespace

// ---- Selection by the user ----

bool Grid::userSelect(int row, int column, Qt::KeyboardModifiers modifiers)
{
    if (!m_rows.exists(row))
        return false;
    const bool multi = m_selectionMode == SelectionMode::Multiple;
    const bool extend = multi && (modifiers & Qt::ShiftModifier) && m_anchorRow;
    const bool toggle = multi && (modifiers & Qt::ControlModifier);
    // Choosing the current row again when it is the sole selected row changes nothing, so the
    // handlers are not asked. Ctrl or an extending Shift in Multiple mode counts as a change even
    // then.
    const bool selectionMoves = row != m_currentRow || extend || toggle || m_rows.selectedCount() != 1
        || !m_rows.selected(row);
    if (selectionMoves) {
        bool cancel = false;
        {
            // targetRow() answers with the new row only while the signal runs; the rollback
            // restores the old value when the block ends.
            QScopedValueRollback target(m_targetRow, row);
            Q_EMIT selectionChanging(cancel);
        }
        // The handler may have removed the row, so its existence is checked again.
        if (cancel || !m_rows.exists(row))
            return false;
    }
    // The open edit is committed before the selection is touched, so a refused value leaves
    // editor, selection and current row as they were.
    if (editMode() && !commitEdit())
        return false;
    if (selectionMoves) {
        if (toggle) {
            m_rows.setSelected(row, !m_rows.selected(row));
            m_anchorRow = row;
        } else if (extend) {
            // Extending leaves the anchor in place, so further Shift moves stretch from the same
            // row: anchor at index 5, Shift to 8 and then to 10 selects 5 to 8, then 5 to 10. A
            // plain or Ctrl selection moves the anchor.
            m_rows.clearSelection();
            m_rows.selectIndexes(m_rows.indexOf(m_anchorRow), m_rows.indexOf(row), true);
        } else {
            m_rows.clearSelection();
            m_rows.setSelected(row, true);
            m_anchorRow = row;
        }
    }
    m_currentRow = row;
    if (col(column))
        m_currentColumn = column;
    ensureVisible(row);
    changed();
    if (selectionMoves)
        Q_EMIT selectionChanged();
    return true;
}

void Grid::moveByKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The steps below work on indexes in the display order, so pending grouping must be applied
    // before the current row's index is looked up.
    arrange();
    int index = m_rows.indexOf(m_currentRow);
    int column = m_currentColumn ? m_currentColumn : (columnCount() ? 1 : 0);
    std::vector<int> shownColumns;
    for (int i : m_displayOrder)
        if (!m_columns[i]->hidden)
            shownColumns.push_back(i + 1);
    const auto columnStep = [&](int step) {
        const auto it = std::find(shownColumns.begin(), shownColumns.end(), column);
        // If the current column is hidden or there is none among the shown ones, the step lands on
        // the first shown column. A step past either end is dropped; it does not wrap to another
        // row.
        const int at = it == shownColumns.end() ? 0 : static_cast<int>(it - shownColumns.begin()) + step;
        if (at >= 0 && at < static_cast<int>(shownColumns.size()))
            column = shownColumns[at];
    };
    const auto rowStep = [&](int steps, int direction) {
        int i = index < 0 ? m_rows.nextShown(0, 1) : index;
        for (int k = 0; k < steps; ++k) {
            const int next = m_rows.nextShown(i + direction, direction);
            // Running out of rows ends the move at the last one reached, so Page Down with three
            // shown rows left moves three.
            if (next < 0)
                break;
            i = next;
        }
        index = i;
    };
    switch (key) {
    case Qt::Key_Down:
        // Without a current row the first press takes zero steps and so lands on the first shown
        // row instead of skipping it.
        rowStep(index < 0 ? 0 : 1, 1);
        break;
    case Qt::Key_Up:
        rowStep(index < 0 ? 0 : 1, -1);
        break;
    case Qt::Key_PageDown:
        rowStep(rowsPerPage(), 1);
        break;
    case Qt::Key_PageUp:
        rowStep(rowsPerPage(), -1);
        break;
    case Qt::Key_Home:
        index = m_rows.nextShown(0, 1);
        break;
    case Qt::Key_End:
        index = m_rows.nextShown(m_rows.count() - 1, -1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        columnStep(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        columnStep(1);
        break;
    default:
        return;
    }
    // The index is negative when no row is shown, and also for Left and Right without a current
    // row; then nothing moves. Otherwise Left and Right pass the same row with a new column.
    if (index >= 0)
        userSelect(m_rows.rowAt(index), column, modifiers);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    bool cancel = false;
    // Cancelling here returns before the base class and before keyPress, so neither sees the key.
    Q_EMIT keyDown(event->key(), event->modifiers(), cancel);
    if (cancel)
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveByKey(event->key(), event->modifiers());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_currentRow)
            Q_EMIT rowActivated(m_currentRow);
        return;
    case Qt::Key_F2:
        beginEdit(0);
        return;
    case Qt::Key_A:
        // Ctrl+A is consumed in Single mode too, without effect. A plain A leaves the switch and
        // is handled as a typed character.
        if (event->modifiers() & Qt::ControlModifier) {
            if (m_selectionMode == SelectionMode::Multiple) {
                bool stop = false;
                Q_EMIT selectionChanging(stop);
                if (!stop) {
                    selectAll();
                    Q_EMIT selectionChanged();
                }
            }
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    // Keys without printable text, and Ctrl or Alt combinations, go to the base class and never
    // start an edit.
    if (text.isEmpty() || !text[0].isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    bool refuse = false;
    Q_EMIT keyPress(text[0], refuse);
    if (refuse || !m_currentRow)
        return;
    const Column* c = col(m_currentColumn);
    // Checked ahead of beginEdit, whose cellEditable test comes first, so a typed key triggers the
    // action even in a locked column or with editing switched off.
    if (c && c->editor.kind == EditorKind::ActionMark && m_rows.kind(m_currentRow) == RowKind::Record)
        Q_EMIT cellAction(m_currentRow, m_currentColumn);
    else
        beginEdit(text[0].unicode());
}

void Grid::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        Q_EMIT keyUp(event->key(), event->modifiers());
    QAbstractScrollArea::keyReleaseEvent(event);
}

// ---- Mouse ----

void Grid::mousePressEvent(QMouseEvent* event)
{
    // Taking the focus first makes an open editor lose it, and its FocusOut commits the edit
    // through eventFilter before mouseDown is reported.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    Q_EMIT mouseDown(event->button(), event->modifiers(), pos);
    m_pressPoint = pos;
    // The move and release handlers read these fields to know which gesture is running, so each
    // press starts with none.
    m_pressRow = 0;
    m_resizeColumn = m_moveColumn = 0;
    m_headerDragged = false;
    const HitResult hit = hitTest(pos);
    switch (hit.area) {
    case HitArea::ColumnHeader: {
        const int x = pos.x() + horizontalScrollBar()->value();
        // Where the grips of two edges overlap, the later column wins: with edges at 100 and 104,
        // a press at 102 resizes the second. This lets a very narrow column be widened again.
        for (const ColumnSpan& s : columnSpans())
            if (std::abs(x - (s.x + s.width)) <= resizeGrip)
                m_resizeColumn = s.index + 1;
        if (!m_resizeColumn)
            m_moveColumn = hit.column;
        break;
    }
    case HitArea::GroupRow: {
        // For a header at level 2 in an unscrolled view the glyph starts at 4 + 24 = 28 and takes
        // clicks from 28 to 47.
        const int glyphLeft = 4 + groupLevelIndent(hit.row) - horizontalScrollBar()->value();
        if (m_rows.kind(hit.row) == RowKind::GroupHeader && pos.x() >= glyphLeft && pos.x() < glyphLeft + glyphHitWidth)
            toggleGroup(hit.row);
        if (event->button() == Qt::LeftButton)
            userSelect(hit.row, m_currentColumn, event->modifiers());
        break;
    }
    case HitArea::DataCell: {
        // A right press on a selected row keeps a selection of several rows whole.
        const bool keepSelection
            = event->button() == Qt::RightButton && (m_rows.selected(hit.row) || !m_rightButtonSelects);
        if (!keepSelection && !userSelect(hit.row, hit.column, event->modifiers()))
            break;
        // Moves just the current cell, without selectionChanging or selectionChanged, because the
        // set of selected rows stays the same.
        if (keepSelection && m_rows.selected(hit.row)) {
            m_currentRow = hit.row;
            m_currentColumn = hit.column;
        }
        // Arms the row drag that mouseMoveEvent starts once the pointer has moved far enough.
        m_pressRow = hit.row;
        if (event->button() != Qt::LeftButton)
            break;
        const Column* c = col(hit.column);
        const QRect r = cellRect(hit.row, hit.column);
        // The mark takes the rightmost 16 pixels: in a cell whose right edge is at 200, presses
        // from 185 on count.
        if (c->editor.kind == EditorKind::ActionMark && pos.x() > r.right() - actionMarkWidth)
            Q_EMIT cellAction(hit.row, hit.column);
        else if ((c->kind == CellKind::CheckBox || c->editor.kind == EditorKind::CheckBox)
            && m_userTicksCheckBoxes && cellEditable(hit.row, hit.column))
            toggleCheck(hit.row, hit.column, 0);
        break;
    }
    case HitArea::Nowhere:
    case HitArea::EmptyArea:
        break;
    }
}

void Grid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    Q_EMIT mouseMove(event->buttons(), event->modifiers(), pos);
    const bool leftDown = event->buttons() & Qt::LeftButton;
    // A shorter move still counts as a click, so a slightly shaky press neither moves a column nor
    // starts a drag.
    const bool farEnough = (pos - m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
    if (m_resizeColumn && leftDown) {
        Column* c = col(m_resizeColumn);
        // The width runs from the column's left edge to the pointer, both in content coordinates:
        // left edge 100 and pointer 180 give 80, pointer 102 gives the minimum of 4.
        for (const ColumnSpan& s : columnSpans())
            if (s.index == m_resizeColumn - 1)
                c->widthPx = std::max(4, pos.x() + horizontalScrollBar()->value() - s.x);
        updateScrollBars();
        changed();
        return;
    }
    if (m_moveColumn && leftDown && farEnough && columnMovable(m_moveColumn)) {
        // Only marks the gesture; the column order changes on release, after columnMoving has been
        // asked.
        m_headerDragged = true;
        return;
    }
    if (m_pressRow && leftDown && farEnough && m_dragEnabled && m_rows.selected(m_pressRow)) {
        // Cleared before the drag, whose exec runs its own event loop, so that a further mouse
        // move cannot start a second one.
        m_pressRow = 0;
        startRowDrag();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        bool onGrip = false;
        if (m_headerRows && pos.y() < m_headerHeightPx) {
            const int x = pos.x() + horizontalScrollBar()->value();
            for (const ColumnSpan& s : columnSpans())
                onGrip = onGrip || std::abs(x - (s.x + s.width)) <= resizeGrip;
        }
        viewport()->setCursor(onGrip ? QCursor(Qt::SplitHCursor) : m_pointer);
    }
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    Q_EMIT mouseUp(event->button(), event->modifiers(), pos);
    if (m_resizeColumn) {
        // The field is cleared before the signal goes out, so a handler finds the gesture already
        // ended.
        const int column = m_resizeColumn;
        m_resizeColumn = 0;
        Q_EMIT columnResized(column);
    } else if (m_moveColumn) {
        const int column = m_moveColumn;
        m_moveColumn = 0;
        if (m_headerDragged) {
            // Looks at y = 1, inside a shown header, so a drop with the pointer lower down still
            // finds the column above it. With no column there, the moved one goes to the last
            // display position.
            const HitResult target = hitTest(QPoint(pos.x(), 1));
            const int position = target.column ? columnDisplayPosition(target.column)
                                               : static_cast<int>(m_displayOrder.size()) - 1;
            if (position != columnDisplayPosition(column)) {
                bool cancel = false;
                Q_EMIT columnMoving(column, position, cancel);
                if (!cancel) {
                    setColumnDisplayPosition(column, position);
                    Q_EMIT columnMoved(column, position);
                }
            }
        } else if (event->button() == Qt::LeftButton && hitTest(pos).column == column) {
            Q_EMIT headerClicked(column);
        }
    }
    m_pressRow = 0;
    m_headerDragged = false;
    // Follows each release, including those that ended a resize, a column move or a right press.
    Q_EMIT clicked();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click has already made the row and cell current through
    // mousePressEvent. If that selection was refused, the comparison below fails and no editor
    // opens.
    const HitResult hit = hitTest(event->position().toPoint());
    // A double click on an editable cell opens its editor.
    if (hit.area == HitArea::DataCell && event->button() == Qt::LeftButton && hit.row == m_currentRow
        && hit.column == m_currentColumn && !editMode())
        beginEdit(0);
    Q_EMIT doubleClicked();
    // Activation is reported even when the double click has just opened an editor.
    if (hit.area == HitArea::DataCell || hit.area == HitArea::GroupRow)
        Q_EMIT rowActivated(hit.row);
}

int Grid::groupLevelIndent(int row) const
{
    // Twelve pixels a level; a row with a negative level gets no indent.
    return std::max(0, m_rows.groupLevel(row)) * 12;
}

// ---- Editing ----

bool Grid::cellEditable(int row, int column) const
{
    const Column* c = col(column);
    // Group rows never qualify, since the row must be a Record. The existence test comes before
    // the kind and data index are read, and the read-only flag is kept by data index, not row
    // number.
    return m_editingAllowed && c && !c->locked && m_rows.exists(row) && m_rows.kind(row) == RowKind::Record
        && !c->cells.readOnly(m_rows.dataIndex(row));
}

bool Grid::editMode() const
{
    return m_editor != nullptr;
}

void Grid::setEditMode(bool on)
{
    // Asking for the state already reached does nothing. Switching off can leave the editor open,
    // when validate refuses the value.
    if (on && !editMode())
        beginEdit(0);
    else if (!on && editMode())
        commitEdit();
}

bool Grid::storeEdit(int row, int column, QVariant value)
{
    bool cancel = false;
    Q_EMIT validate(row, column, value, cancel);
    if (cancel)
        return false;
    // The null test matters: toggleCheck stores with no editor open, and before the first text
    // edit m_lineEdit is null as well, so the two would compare equal.
    if (m_editor && m_editor == m_lineEdit && m_editSecret)
        m_secretEdit = value.toString();
    else
        setCellValue(row, column, value);
    return true;
}

void Grid::setEditStartText(const QString& text, bool secret)
{
    // Takes effect only during beforeEdit: beginEdit clears both fields before that signal and
    // takes the text right after it.
    m_editStart = text;
    m_editSecret = secret;
}

void Grid::toggleCheck(int row, int column, int startValue)
{
    // No editor is opened, but handlers get the same sequence as for a text edit: beforeEdit,
    // validate through storeEdit, then afterEdit.
    bool cancel = false;
    Q_EMIT beforeEdit(row, column, startValue, cancel);
    if (cancel)
        return;
    const bool on = truthy(cellValue(row, column));
    // A Text column gets the strings "0" and "1", others the numbers. An empty cell counts as off
    // and becomes 1; a text such as "true" becomes "0".
    const QVariant next = columnDataType(column) == DataType::Text ? QVariant(on ? QStringLiteral("0") : QStringLiteral("1")) : QVariant(on ? 0 : 1);
    if (storeEdit(row, column, next))
        Q_EMIT afterEdit(row, column);
}

bool Grid::beginEdit(int startValue)
{
    // Returns true only when an editor has been opened; an action mark or a check box does its
    // work here and still returns false.
    const int row = m_currentRow;
    const int column = m_currentColumn;
    if (editMode() || !cellEditable(row, column))
        return false;
    const Column* c = col(column);
    if (c->editor.kind == EditorKind::ActionMark) {
        Q_EMIT cellAction(row, column);
        return false;
    }
    if (c->kind == CellKind::CheckBox || c->editor.kind == EditorKind::CheckBox) {
        if (m_userTicksCheckBoxes)
            toggleCheck(row, column, startValue);
        return false;
    }
    // Drops whatever an earlier setEditStartText left behind, so a text or secret flag cannot leak
    // into this cell's edit.
    m_editStart.reset();
    m_editSecret = false;
    bool cancel = false;
    Q_EMIT beforeEdit(row, column, startValue, cancel);
    const std::optional<QString> startText = std::exchange(m_editStart, std::nullopt);
    // The handler may have removed the row. The secret flag is cleared only while no editor is
    // open, because an editor the handler opened itself relies on it.
    if (cancel || !m_rows.exists(row) || editMode()) {
        // A handler that refused, or opened an editor elsewhere, keeps this one closed.
        if (!editMode())
            m_editSecret = false;
        return false;
    }
    // Scrolling comes before cellRect, which gives a null rectangle for a cell out of view.
    ensureVisible(row);
    const QRect r = cellRect(row, column);
    if (c->editor.kind == EditorKind::DropDownList) {
        // Made on first use and then reused. As a child of the viewport it is placed in viewport
        // pixels and deleted along with it.
        if (!m_combo) {
            m_combo = new QComboBox(viewport());
            m_combo->setObjectName(QStringLiteral("GridComboEditor"));
            m_combo->installEventFilter(this);
            // activated is emitted for the user's choice, not for setCurrentIndex, so filling the
            // list below does not commit.
            connect(m_combo, &QComboBox::activated, this, [this] { commitEdit(); });
        }
        m_combo->clear();
        m_combo->addItems(c->editor.items);
        QFont f = font();
        if (!c->editor.fontName.isEmpty())
            f.setFamily(c->editor.fontName);
        if (c->editor.fontSize > 0)
            f.setPointSizeF(c->editor.fontSize);
        m_combo->setFont(f);
        // Turns the list height from twips into a number of text lines, at least one.
        if (c->editor.listHeight > 0)
            m_combo->setMaxVisibleItems(
                std::max(1, c->editor.listHeight / twipsPerPixel / std::max(1, QFontMetrics(f).height())));
        // A text missing from the list gives index -1. That is remembered as the start index, so
        // closing without a choice leaves the cell's text alone.
        m_combo->setCurrentIndex(m_combo->findText(cellText(row, column)));
        m_comboStartIndex = m_combo->currentIndex();
        m_editor = m_combo;
    } else {
        if (!m_lineEdit) {
            m_lineEdit = new QLineEdit(viewport());
            m_lineEdit->setObjectName(QStringLiteral("GridTextEditor"));
            m_lineEdit->setFrame(false);
            m_lineEdit->installEventFilter(this);
        }
        m_lineEdit->setFont(effectiveStyle(row, column).font.value_or(font()));
        m_lineEdit->setEchoMode(c->editor.password || m_editSecret ? QLineEdit::Password : QLineEdit::Normal);
        // A typed character replaces the text, with the cursor behind it so typing goes on: 65
        // opens on "A". Otherwise the whole text is selected, so the next key replaces it.
        if (startValue > 0) {
            m_lineEdit->setText(QString(QChar(startValue)));
            m_lineEdit->end(false);
            m_editOpenText.reset(); // the typed character is the user's edit
        } else {
            m_lineEdit->setText(startText.value_or(cellText(row, column)));
            m_lineEdit->selectAll();
            // Read back from the editor, so a text that QLineEdit shortened on taking it still
            // compares as unchanged.
            m_editOpenText = m_lineEdit->text();
        }
        m_editor = m_lineEdit;
    }
    // The edited cell is kept apart from the current cell, so the commit stores to the cell the
    // editor was opened on.
    m_editRow = row;
    m_editColumn = column;
    // A cell that still has no visible rectangle gets an editor of default size in the viewport's
    // corner.
    m_editor->setGeometry(r.isNull() ? QRect(0, 0, 80, m_rowHeightPx) : r);
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Grid::commitEdit()
{
    // Having nothing to commit counts as success, so callers can go on with their move.
    if (!m_editor)
        return true;
    // Reached when a handler of the running commit triggers another one. Refusing it makes
    // userSelect stop instead of moving off a cell whose value is still being decided.
    if (m_committing)
        return false;
    QScopedValueRollback guard(m_committing, true);
    // An editor the user left as it opened stores nothing: a value its editor cannot show (a
    // text the drop-down list lacks, a date the editor cannot read) stays as it is.
    const bool unchanged = m_editor == m_combo ? m_combo->currentIndex() == m_comboStartIndex
                                               : m_editOpenText == m_lineEdit->text();
    // An edit opened by typing has no opening text, and an empty optional never equals a text, so
    // it goes through validate even if the user retypes the old value.
    if (unchanged) {
        closeEditor();
        return true;
    }
    const QVariant value = m_editor == m_combo ? QVariant(m_combo->currentText()) : QVariant(m_lineEdit->text());
    const int row = m_editRow;
    const int column = m_editColumn;
    // On refusal the editor stays open with the user's text.
    if (!storeEdit(row, column, value))
        return false;
    closeEditor();
    // Sent after the editor has closed, because beginEdit refuses while one is open and a handler
    // may want to open the next.
    Q_EMIT afterEdit(row, column);
    return true;
}

void Grid::cancelEdit()
{
    // The text is dropped without validate or afterEdit.
    closeEditor();
}

void Grid::closeEditor()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    // Cleared before hide, which makes a focused editor lose the focus: eventFilter then no longer
    // takes the FocusOut for the current editor's and does not commit a second time.
    m_editor = nullptr;
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    // The line edit is reused, so a secret text must not linger in it.
    if (m_editSecret && editor == m_lineEdit)
        m_lineEdit->clear();
    m_editSecret = false;
    if (hadFocus) {
        // Keeps focusInEvent from reporting gotFocus when the focus merely returns from the
        // editor.
        QScopedValueRollback guard(m_focusFromEditor, true);
        setFocus(Qt::OtherFocusReason);
    }
    changed();
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // moveByKey runs only once the value is stored or unchanged; the key is consumed
            // either way.
            if (commitEdit())
                moveByKey(key->key(), key->modifiers());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // In a text editor these keys commit and change the row; a drop-down list keeps them
            // for stepping through its items.
            if (m_editor == m_lineEdit) {
                if (commitEdit())
                    moveByKey(key->key(), key->modifiers());
                return true;
            }
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A popup, such as the opened drop-down list, takes the focus without ending the edit.
        // During a commit the loss is ignored, since that commit settles the editor's fate.
        if (focus->reason() != Qt::PopupFocusReason && !m_committing && !commitEdit()) {
            // Validate refused the value: the editor keeps the input focus.
            QPointer<QWidget> editor = m_editor;
            // Queued so that the focus is set after the change now under way has finished; the
            // guarded pointer covers an editor deleted before then.
            QMetaObject::invokeMethod(
                this, [editor] { if (editor) editor->setFocus(); }, Qt::QueuedConnection);
        } else if (focus->reason() != Qt::PopupFocusReason && !editMode() && QApplication::focusWidget() != this) {
            // The editor, not the grid, had the focus, so focusOutEvent does not see this
            // departure and it is reported here.
            focusLeft();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- Focus ----

void Grid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (!m_focusFromEditor)
        Q_EMIT gotFocus();
    changed();
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    const QWidget* to = QApplication::focusWidget();
    // Moving into the grid's own editor or a popup is not leaving.
    if (!(m_editor && to == m_editor) && event->reason() != Qt::PopupFocusReason)
        focusLeft();
    changed();
}

void Grid::focusLeft()
{
    bool cancel = false;
    Q_EMIT leaving(cancel);
    if (!cancel) {
        Q_EMIT lostFocus();
        return;
    }
    // The focus returns once the current change is over, and focusInEvent then reports gotFocus
    // again.
    QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// ---- Drag and drop ----

void Grid::startRowDrag()
{
    auto data = std::make_unique<QMimeData>();
    bool cancel = false;
    Q_EMIT dragStarting(*data, cancel);
    // The unique_ptr frees the data when no drag starts; below, release hands it over to the
    // QDrag.
    if (cancel || data->formats().isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    // Blocks until the drag ends. The result is not used: the grid removes no rows after a move,
    // so that is left to the handlers.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void Grid::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is answered by the same rules as moving, so dragOver is asked from the first event
    // on.
    dragMoveEvent(event);
}

void Grid::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dropEnabled) {
        event->ignore();
        return;
    }
    // Stored before dragOver, so its handlers can read lastDragPoint. The event's position is in
    // viewport pixels; mapTo converts it to the grid's own coordinates.
    m_dragPoint = viewport()->mapTo(this, event->position().toPoint()) * twipsPerPixel;
    Qt::DropAction action = Qt::IgnoreAction;
    Q_EMIT dragOver(event->mimeData(), hitTest(event->position().toPoint()), action);
    // The action stays at IgnoreAction when no handler is connected, so the grid refuses drops by
    // default.
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void Grid::dropEvent(QDropEvent* event)
{
    if (!m_dropEnabled) {
        event->ignore();
        return;
    }
    // The event is accepted whatever the handler does, and lastDragPoint keeps the point of the
    // last drag move.
    Q_EMIT dropped(event->mimeData(), hitTest(event->position().toPoint()), event->dropAction());
    event->accept();
}

} // namespace korva::grid
