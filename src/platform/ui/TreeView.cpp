/*
 * Builds a keyed tree on QTreeWidget, with m_keys mapping keys to nodes and so having to be
 * updated along with the tree. NodeClick comes from two Qt signals, split by whether a mouse
 * button is down, and m_quiet silences the current-item one while code changes the tree. Points
 * enter HitTest and leave the drag signals in twips relative to the control, so a drag position
 * can be passed straight to HitTest.
 */
#include "platform/ui/TreeView.h"

#include "platform/ui/Color.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Screen.h"

#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace korva::ui {

namespace {

constexpr int nodeLabelMargin = 4; // pixels around a node's text that still hit it

} // namespace

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
    , Control(this)
{
    setBackColor(sys::WindowBackground);
    setForeColor(sys::WindowText);
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(NoEditTriggers);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // A mouse click is one NodeClick when released; a move with the keyboard is one when it happens.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_quiet && current && QGuiApplication::mouseButtons() == Qt::NoButton)
            Q_EMIT NodeClick(current);
    });
    connect(this, &QTreeWidget::itemClicked, this, &TreeView::NodeClick);
    connect(this, &QTreeWidget::itemExpanded, this, &TreeView::Expand);
    connect(this, &QTreeWidget::itemCollapsed, this, &TreeView::Collapse);
}

QTreeWidgetItem* TreeView::AddNode(const QString& relative, Relation relation, const QString& key,
    const QString& text, const QString& image)
{
    QTreeWidgetItem* anchor = nullptr;
    // An unknown relative or a key already taken returns null before anything is created, leaving
    // the tree as it was.
    if (!relative.isEmpty()) {
        anchor = m_keys.find(relative);
        if (!anchor)
            return nullptr;
    }
    if (!key.isEmpty() && m_keys.find(key))
        return nullptr;
    auto* node = new QTreeWidgetItem(QStringList { text });
    // Editable for StartLabelEdit; whether the user may start an edit is up to the edit triggers.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    // A child goes under the anchor, the other relations beside it under its parent. A null parent
    // means the top level, which Qt handles through separate calls, hence the two helpers below.
    QTreeWidgetItem* parentNode = anchor && relation != Relation::Child ? anchor->parent() : anchor;
    const auto siblingsCount = [&] { return parentNode ? parentNode->childCount() : topLevelItemCount(); };
    const auto indexOf = [&](QTreeWidgetItem* item) {
        return parentNode ? parentNode->indexOfChild(item) : indexOfTopLevelItem(item);
    };
    // The end position serves Last, Child and a missing anchor. Among A, B, C with B as anchor,
    // First gives 0, Previous 1, Next 2 and Last 3.
    int at = siblingsCount();
    if (anchor) {
        switch (relation) {
        case Relation::First: at = 0; break;
        case Relation::Next: at = indexOf(anchor) + 1; break;
        case Relation::Previous: at = indexOf(anchor); break;
        case Relation::Last:
        case Relation::Child: break;
        }
    }
    QScopedValueRollback guard(m_quiet, true);
    if (parentNode)
        parentNode->insertChild(at, node);
    else
        insertTopLevelItem(at, node);
    m_keys.add(key, node);
    setNodeImage(node, image);
    return node;
}

void TreeView::setLabelEdit(bool on)
{
    m_labelEdit = on;
    setEditTriggers(on ? SelectedClicked | EditKeyPressed : NoEditTriggers);
}

void TreeView::StartLabelEdit()
{
    // editItem works whatever the edit triggers are, but needs the editable flag that AddNode
    // sets.
    if (QTreeWidgetItem* node = currentItem())
        editItem(node, 0);
}

void TreeView::commitData(QWidget* editor)
{
    // Runs before the new text reaches the node. If cancel comes back nonzero, the base call is
    // skipped and the node keeps its old text.
    const auto* line = qobject_cast<QLineEdit*>(editor);
    int16_t cancel = 0;
    Q_EMIT AfterLabelEdit(cancel, line ? line->text() : QString());
    if (cancel == 0)
        QTreeWidget::commitData(editor);
}

void TreeView::setNodeImage(QTreeWidgetItem* node, const QString& image)
{
    if (node && m_images && !image.isEmpty())
        node->setIcon(0, m_images->icon(image));
}

QTreeWidgetItem* TreeView::HitTest(double x, double y) const
{
    // Floor keeps points just left of or above the control outside it: at 15 twips a pixel, -1
    // becomes pixel -1, where a plain cast would give 0.
    const QPoint inControl(
        int(std::floor(x / Screen::TwipsPerPixelX())), int(std::floor(y / Screen::TwipsPerPixelY())));
    // itemAt and visualItemRect work in viewport coordinates, which a frame shifts from the
    // control's.
    const QPoint inViewport = viewport()->mapFrom(this, inControl);
    if (!viewport()->rect().contains(inViewport))
        return nullptr;
    QTreeWidgetItem* node = itemAt(inViewport);
    if (!node)
        return nullptr;
    // Only the node's picture and text count, not the empty rest of its row.
    const QRect cell = visualItemRect(node);
    // A text 50 pixels wide gives 50 + 8 = 58; a 16-pixel icon adds 16 + 4, making 78.
    int label = QFontMetrics(node->font(0)).horizontalAdvance(node->text(0)) + 2 * nodeLabelMargin;
    if (!node->icon(0).isNull()) {
        const QSize icon
            = iconSize().isValid() ? iconSize() : QSize(style()->pixelMetric(QStyle::PM_SmallIconSize), 0);
        label += icon.width() + nodeLabelMargin;
    }
    return inViewport.x() >= cell.left() && inViewport.x() <= cell.left() + label ? node : nullptr;
}

QTreeWidgetItem* TreeView::DropHighlight() const
{
    // The persistent index turns invalid when its node is removed, so this gives null rather than
    // a dangling pointer.
    return m_dropHighlight.isValid() ? itemFromIndex(m_dropHighlight) : nullptr;
}

void TreeView::setDropHighlight(QTreeWidgetItem* node)
{
    const QPersistentModelIndex next = node ? QPersistentModelIndex(indexFromItem(node)) : QPersistentModelIndex();
    // A repeated call with the same node, as happens during a drag, costs no repaint.
    if (next == m_dropHighlight)
        return;
    m_dropHighlight = next;
    viewport()->update();
}

Qt::DropAction TreeView::StartNodeDrag(QTreeWidgetItem* node, QMimeData* data, Qt::DropActions allowed)
{
    // The QDrag takes ownership of data. exec returns only when the drag ends, with the action the
    // target chose.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (node) {
        // The drag image: the node's row as the tree draws it.
        const QRect row = visualItemRect(node);
        // The row rectangle is invalid when the node is not shown, for example under a collapsed
        // parent; the drag then has no image. Wide rows are cut at 300 pixels.
        if (row.isValid())
            drag->setPixmap(viewport()->grab(QRect(row.topLeft(), QSize(std::min(row.width(), 300), row.height()))));
    }
    return drag->exec(allowed);
}

void TreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Painted before the row so that its text stays on top. A selected row is skipped, as it
    // already has the highlight colour.
    if (m_dropHighlight.isValid() && index == m_dropHighlight && !selectionModel()->isSelected(index)) {
        QColor mark = palette().color(QPalette::Highlight);
        mark.setAlpha(90);
        painter->fillRect(visualRect(index).united(option.rect), mark);
    }
    QTreeWidget::drawRow(painter, option, index);
}

namespace {

QPointF dragPointTwips(const QWidget& control, const QWidget& viewport, QPointF at)
{
    // Reverses HitTest's conversion: from viewport to control pixels, then to twips.
    const QPointF inControl = viewport.mapTo(&control, at.toPoint());
    return { inControl.x() * Screen::TwipsPerPixelX(), inControl.y() * Screen::TwipsPerPixelY() };
}

} // namespace

// Qt sends move events only after the enter event is accepted, which dragMoveEvent does.
void TreeView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TreeView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPointF at = dragPointTwips(*this, *viewport(), event->position());
    // The base method is not called here or in dropEvent, so QTreeWidget's own item dropping stays
    // out and the signal's receivers do the work.
    Q_EMIT DragOverData(event->mimeData(), at.x(), at.y());
    event->acceptProposedAction();
}

void TreeView::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_EMIT DragLeft();
    event->accept();
}

void TreeView::dropEvent(QDropEvent* event)
{
    const QPointF at = dragPointTwips(*this, *viewport(), event->position());
    Q_EMIT DragDropData(event->mimeData(), at.x(), at.y());
    event->acceptProposedAction();
}

void TreeView::RemoveNode(const QString& key)
{
    QTreeWidgetItem* node = m_keys.find(key);
    if (!node)
        return;
    // Deleting the current node makes Qt pick another one, which must not count as a NodeClick.
    QScopedValueRollback guard(m_quiet, true);
    // The key entry goes while the pointer is still valid; the delete also takes the node out of
    // the tree with its children.
    m_keys.forget(node);
    delete node;
}

void TreeView::Clear()
{
    QScopedValueRollback guard(m_quiet, true);
    m_keys.clear();
    clear();
}

int TreeView::NodeCount() const
{
    int n = 0;
    // Walks the nodes at every depth, including those under collapsed parents. The iterator
    // accepts only a non-const tree, hence the cast.
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it)
        ++n;
    return n;
}

void TreeView::setSelectedItem(QTreeWidgetItem* node)
{
    // Selecting by code raises no NodeClick; null leaves no current node.
    QScopedValueRollback guard(m_quiet, true);
    setCurrentItem(node);
}

} // namespace korva::ui
