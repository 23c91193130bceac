/*
 * Presents a tree widget's top-level items as rows of a multi-column list. Rows are registered in
 * m_keys as they are added and must leave it before they are deleted. Row and column numbers
 * handed out are 1-based, while Qt's are 0-based, so the conversion happens here. Changes made by
 * code run under m_quiet where they could move the current item, which keeps ItemClick for the
 * user's own actions.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/Color.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Scale.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScopedValueRollback>

namespace korva::ui {

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent)
    , Control(this)
{
    setBackColor(sys::WindowBackground);
    setForeColor(sys::WindowText);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    // A mouse click is one ItemClick when released; a move with the keyboard is one when it happens.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_quiet && current && QGuiApplication::mouseButtons() == Qt::NoButton)
            Q_EMIT ItemClick(current);
    });
    connect(this, &QTreeWidget::itemClicked, this, &ListView::ItemClick);
    // Qt counts sections from 0, so the first column is reported as 1.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) { Q_EMIT ColumnClick(section + 1); });
}

int ListView::AddColumn(const QString& caption, double widthTwips, int16_t alignment)
{
    // The old count is the new column's 0-based number; with two columns the new one is 2 inside
    // Qt and 3 for the caller.
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    const Qt::Alignment align = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    headerItem()->setTextAlignment(column, align | Qt::AlignVCenter);
    // Kept per column because Qt aligns each item separately; AddItem applies the list to new
    // rows.
    m_alignments.append(align);
    setColumnWidth(column, pixelsFromTwips(widthTwips));
    return column + 1;
}

void ListView::ClearColumns()
{
    setColumnCount(0);
    m_alignments.clear();
}

QTreeWidgetItem* ListView::AddItem(const QString& key, const QString& text, const QString& smallIcon, int index)
{
    // Tested before anything is created, so a taken key leaves no half-added row; empty keys may
    // repeat.
    if (!key.isEmpty() && m_keys.find(key))
        return nullptr;
    QScopedValueRollback guard(m_quiet, true);
    auto* item = new QTreeWidgetItem(QStringList { text });
    // With 3 rows, index 1 inserts first and 4 inserts last; 0, 5 or a negative value also
    // appends.
    const int at = index >= 1 && index <= topLevelItemCount() + 1 ? index - 1 : topLevelItemCount();
    insertTopLevelItem(at, item);
    // Cannot fail here, since the key was checked above; it also stores the key in the row.
    m_keys.add(key, item);
    for (int c = 0; c < m_alignments.size(); ++c)
        item->setTextAlignment(c, m_alignments.at(c) | Qt::AlignVCenter);
    if (m_images && !smallIcon.isEmpty())
        item->setIcon(0, m_images->icon(smallIcon));
    return item;
}

int ListView::ItemIndex(const QTreeWidgetItem* item) const
{
    // Qt answers -1 for an item that is not a top-level row, which becomes 0, the same as for
    // null.
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

QString ListView::SubItem(const QTreeWidgetItem* item, int index) { return item ? item->text(index) : QString(); }

namespace {
// Placed just after the key and tag roles so that the three never overwrite each other.
constexpr int ghostRole = KeyedItems::tagRole + 1;
}

bool ListView::Ghosted(const QTreeWidgetItem* item) { return item && item->data(0, ghostRole).toBool(); }

void ListView::setGhosted(QTreeWidgetItem* item, bool on)
{
    if (!item)
        return;
    // The state has its own role, so it can be read back without judging by the text colour.
    item->setData(0, ghostRole, on);
    // Covers the columns present now. Turning it off removes the colour override, so the row
    // follows the palette again.
    for (int column = 0; column < columnCount(); ++column) {
        if (on)
            item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        else
            item->setData(column, Qt::ForegroundRole, QVariant());
    }
}

void ListView::setSubItem(QTreeWidgetItem* item, int index, const QString& text)
{
    // Column 0 holds the row's main text and is refused here, so subitem 1 is the second column.
    if (item && index >= 1)
        item->setText(index, text);
}

void ListView::RemoveItem(int index)
{
    QTreeWidgetItem* item = Item(index);
    if (!item)
        return;
    QScopedValueRollback guard(m_quiet, true);
    // Has to come before the delete: the key is read from the item, and the map would otherwise
    // keep a dangling pointer.
    m_keys.forget(item);
    delete item;
}

void ListView::Clear()
{
    QScopedValueRollback guard(m_quiet, true);
    // Dropping all keys first means that no lookup can reach an item being destroyed.
    m_keys.clear();
    clear();
}

void ListView::setSelectedItem(QTreeWidgetItem* item)
{
    // Selecting by code therefore raises no ItemClick; null leaves no current row.
    QScopedValueRollback guard(m_quiet, true);
    setCurrentItem(item);
}

void ListView::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::setSorted(bool on)
{
    m_sorted = on;
    applySort();
}

void ListView::setSortKey(int column)
{
    // Handed to Qt unchanged, so 0 sorts by the main text, whereas ColumnClick reports that column
    // as 1.
    m_sortKey = column;
    applySort();
}

void ListView::setSortOrder(int16_t order)
{
    // Only 1 means descending; other values sort ascending.
    m_sortOrder = order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    applySort();
}

void ListView::applySort()
{
    // Sorting happens when Sorted or the sort key or order is set; rows added later are not kept sorted.
    if (m_sorted)
        sortItems(m_sortKey, m_sortOrder);
}

} // namespace korva::ui
