/*
 * Adapts Qt's list widget to a list with a current index, per-item numbers and optional check
 * boxes. Three Qt signals can lead to Click, and the selection mode and style decide which of them
 * count. Methods that edit the contents set m_quiet for their duration, so the signals they cause
 * are swallowed, while those that change the current item, the selection or a tick leave it alone
 * and so can raise Click.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/Color.h"
#include "platform/ui/SortedPosition.h"

#include <QScopedValueRollback>

namespace korva::ui {

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
    , Control(this)
{
    setBackColor(sys::WindowBackground);
    setForeColor(sys::WindowText);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::onCurrentChanged);
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBox::onSelectionChanged);
    connect(this, &QListWidget::itemChanged, this, &ListBox::onItemChanged);
}

void ListBox::onCurrentChanged()
{
    // In a single-selection list the current item is the choice. The mode test keeps this signal
    // and the selection signal from both reporting one change.
    if (!m_quiet && m_multiSelect == 0)
        Q_EMIT Click();
}

void ListBox::onSelectionChanged()
{
    // With multiple selection, moving the focus alone is no Click; the set of selected items has
    // to change.
    if (!m_quiet && m_multiSelect != 0)
        Q_EMIT Click();
}

// Any change of an item's data reaches here; only ticks are the user's (texts change quietly).
void ListBox::onItemChanged()
{
    if (!m_quiet && m_style == 1)
        Q_EMIT Click();
}

// Changing flags and check state emits itemChanged, so callers hold m_quiet; otherwise preparing
// an item would count as a tick.
void ListBox::makeCheckable(int index)
{
    QListWidgetItem* entry = item(index);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
}

void ListBox::AddItem(const QString& text, int index)
{
    QScopedValueRollback guard(m_quiet, true);
    // An index outside the list appends: with 3 items, both -1 and 5 give 3.
    int at = index < 0 || index > count() ? count() : index;
    // Sorting applies only when no position was given; an explicit index is kept even in a sorted
    // list.
    if (m_sorted && index < 0)
        at = sortedPosition(count(), [this](int i) { return item(i)->text(); }, text);
    insertItem(at, text);
    if (m_style == 1)
        makeCheckable(at);
    m_newIndex = at;
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    // The rollback restores the previous value on every way out, so nested quiet sections stay
    // quiet until the outermost ends.
    QScopedValueRollback guard(m_quiet, true);
    // Must be read before the item is taken, because Qt then moves the current row to a neighbour.
    const bool wasCurrent = index == currentRow();
    delete takeItem(index);
    if (wasCurrent) {
        // Undoes Qt's choice of a neighbour, so removing the current item leaves ListIndex at -1.
        setCurrentRow(-1);
        if (m_multiSelect == 0)
            clearSelection();
    }
}

void ListBox::Clear()
{
    QScopedValueRollback guard(m_quiet, true);
    clear();
}

QString ListBox::List(int index) const { return index >= 0 && index < count() ? item(index)->text() : QString(); }

void ListBox::setList(int index, const QString& text)
{
    QScopedValueRollback guard(m_quiet, true);
    if (index >= 0 && index < count())
        item(index)->setText(text);
}

int32_t ListBox::ItemData(int index) const
{
    // An item that was never given a number reads as 0, just like an index outside the list.
    return index >= 0 && index < count() ? item(index)->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, int32_t data)
{
    QScopedValueRollback guard(m_quiet, true);
    if (index >= 0 && index < count())
        item(index)->setData(Qt::UserRole, data);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    // Having no current item does not by itself deselect, so single selection is cleared too; a
    // multiple selection is kept.
    if (index == -1) {
        setCurrentRow(-1);
        if (m_multiSelect == 0)
            clearSelection();
        return;
    }
    if (m_multiSelect == 0)
        setCurrentRow(index);
    else
        setCurrentRow(index, QItemSelectionModel::Current);
}

QString ListBox::Text() const { return List(currentRow()); }

void ListBox::setMultiSelect(int16_t mode)
{
    m_multiSelect = mode;
    setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
            : mode == 2          ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

void ListBox::setStyle(int16_t style)
{
    m_style = style;
    if (style != 1)
        return;
    // Existing items get their boxes quietly, and all start unticked, losing earlier ticks.
    QScopedValueRollback guard(m_quiet, true);
    for (int i = 0; i < count(); ++i)
        makeCheckable(i);
}

bool ListBox::Selected(int index) const
{
    if (index < 0 || index >= count())
        return false;
    return m_style == 1 ? item(index)->checkState() == Qt::Checked : item(index)->isSelected();
}

int ListBox::SelCount() const
{
    if (m_style != 1)
        return int(selectedItems().size());
    // Ticks are independent of Qt's selection, so they are counted one by one.
    int ticked = 0;
    for (int i = 0; i < count(); ++i)
        ticked += Selected(i) ? 1 : 0;
    return ticked;
}

void ListBox::setSelected(int index, bool on)
{
    if (index < 0 || index >= count())
        return;
    if (m_style == 1) {
        // Not quiet on purpose of the contract: a tick that really changes reaches onItemChanged
        // and raises Click.
        item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        return;
    }
    // Goes through the current row so that ListIndex follows the selection and Click is raised.
    if (m_multiSelect == 0 && on) {
        setCurrentRow(index);
        return;
    }
    item(index)->setSelected(on);
}

int ListBox::TopIndex() const
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    // No item under the top-left corner gives the first row, or -1 for an empty list.
    return top.isValid() ? top.row() : (count() > 0 ? 0 : -1);
}

void ListBox::setTopIndex(int index)
{
    if (index >= 0 && index < count())
        scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

} // namespace korva::ui
