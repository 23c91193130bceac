/*
 * Maps unique keys to tree items, and stores each item's key in the item itself so that it can be
 * unregistered from the item alone. The map does not own the items.
 */
#include "platform/ui/KeyedItems.h"

#include <QTreeWidgetItem>

namespace korva::ui {

// The header writes the roles as plain numbers; this ties them to Qt's range for application data.
static_assert(KeyedItems::keyRole > Qt::UserRole && KeyedItems::tagRole > Qt::UserRole);

bool KeyedItems::add(const QString& key, QTreeWidgetItem* item)
{
    if (!key.isEmpty()) {
        if (m_items.contains(key))
            return false;
        m_items.insert(key, item);
    }
    item->setData(0, keyRole, key);
    return true;
}

void KeyedItems::forget(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Walks the whole subtree, since deleting an item deletes its children too and would leave
    // dangling pointers here.
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    const QString key = keyOf(item);
    if (!key.isEmpty())
        m_items.remove(key);
}

QString KeyedItems::keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, keyRole).toString() : QString(); }
QString KeyedItems::tagOf(const QTreeWidgetItem* item) { return item ? item->data(0, tagRole).toString() : QString(); }

void KeyedItems::setTag(QTreeWidgetItem* item, const QString& tag)
{
    if (item)
        item->setData(0, tagRole, tag);
}

} // namespace korva::ui
