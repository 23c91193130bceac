// A tree view of keyed nodes, placed relative to other nodes, with pictures from an image list.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/KeyedItems.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>

class QMimeData;

namespace korva::ui {

class ImageList;

// Where a new node goes relative to an existing one.
enum class Relation : int16_t { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

class TreeView : public QTreeWidget, public Control {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // Adds a node; with no relative it goes at the end of the top level. Returns nullptr when the key is
    // taken or the relative does not exist.
    QTreeWidgetItem* AddNode(const QString& relative, Relation relation, const QString& key, const QString& text,
        const QString& image = QString());
    QTreeWidgetItem* Node(const QString& key) const { return m_keys.find(key); }
    static QString NodeKey(const QTreeWidgetItem* node) { return KeyedItems::keyOf(node); }
    static QString NodeTag(const QTreeWidgetItem* node) { return KeyedItems::tagOf(node); }
    static void setNodeTag(QTreeWidgetItem* node, const QString& tag) { KeyedItems::setTag(node, tag); }
    void setNodeImage(QTreeWidgetItem* node, const QString& image);
    // Removes a node with its children.
    void RemoveNode(const QString& key);
    void Clear();
    int NodeCount() const;

    QTreeWidgetItem* SelectedItem() const { return currentItem(); }
    // Selecting by code fires no NodeClick.
    void setSelectedItem(QTreeWidgetItem* node);

    void setImageList(ImageList* images) { m_images = images; }

    // The node whose picture or text holds the point (twips from the control's top left);
    // nullptr when none, also beside a node's text in its row.
    QTreeWidgetItem* HitTest(double x, double y) const;
    // The node drawn as a drop target (nullptr for none); it marks where a drop would go.
    QTreeWidgetItem* DropHighlight() const;
    void setDropHighlight(QTreeWidgetItem* node);
    // Starts a drag of the node with the data (which the drag takes over), its picture being
    // the node's icon and text. Returns once the drag has ended.
    Qt::DropAction StartNodeDrag(QTreeWidgetItem* node, QMimeData* data, Qt::DropActions allowed);

    // In-place editing of the selected node's text. With LabelEdit on, a click on the selected
    // node or F2 starts it; StartLabelEdit starts it by code either way (off by default).
    bool LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(bool on);
    void StartLabelEdit();

Q_SIGNALS:
    // A node clicked, or reached with the keyboard.
    void NodeClick(QTreeWidgetItem* Node);
    void Expand(QTreeWidgetItem* Node);
    void Collapse(QTreeWidgetItem* Node);
    // A confirmed edit of the selected node's text (Enter or leaving the editor); Cancel keeps the
    // old text. An edit ended with Escape fires nothing.
    void AfterLabelEdit(int16_t& Cancel, const QString& NewString);
    // Data dragged over the tree and dropped on it, at a point in twips from the control's top
    // left. Every drag is offered to the handlers; the tree does not move nodes itself.
    void DragOverData(const QMimeData* Data, double X, double Y);
    void DragDropData(const QMimeData* Data, double X, double Y);
    // The drag has left the tree without a drop.
    void DragLeft();

protected:
    void commitData(QWidget* editor) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    KeyedItems m_keys;
    ImageList* m_images = nullptr;
    bool m_quiet = false;
    bool m_labelEdit = false;
    QPersistentModelIndex m_dropHighlight;
};

} // namespace korva::ui
