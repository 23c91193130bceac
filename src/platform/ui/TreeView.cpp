#include "platform/ui/TreeView.h"

#include "platform/ui/Color.h"
#include "platform/ui/ImageList.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace korva::ui {

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
    , Control(this)
{
    setBackColor(sys::WindowBackground);
    setForeColor(sys::WindowText);
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(NoEditTriggers);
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
    QTreeWidgetItem* parentNode = anchor && relation != Relation::Child ? anchor->parent() : anchor;
    const auto siblingsCount = [&] { return parentNode ? parentNode->childCount() : topLevelItemCount(); };
    const auto indexOf = [&](QTreeWidgetItem* item) {
        return parentNode ? parentNode->indexOfChild(item) : indexOfTopLevelItem(item);
    };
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
    if (QTreeWidgetItem* node = currentItem())
        editItem(node, 0);
}

void TreeView::commitData(QWidget* editor)
{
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

void TreeView::RemoveNode(const QString& key)
{
    QTreeWidgetItem* node = m_keys.find(key);
    if (!node)
        return;
    QScopedValueRollback guard(m_quiet, true);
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
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it)
        ++n;
    return n;
}

void TreeView::setSelectedItem(QTreeWidgetItem* node)
{
    QScopedValueRollback guard(m_quiet, true);
    setCurrentItem(node);
}

} // namespace korva::ui
