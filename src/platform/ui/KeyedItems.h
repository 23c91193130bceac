// Items of a tree or list view found by their unique keys.
#pragma once

#include <QHash>
#include <QString>

class QTreeWidgetItem;

namespace korva::ui {

class KeyedItems {
public:
    // The data role that holds an item's key and the one for its Tag.
    static constexpr int keyRole = 0x0100 + 10;
    static constexpr int tagRole = 0x0100 + 11;

    // False when the key is taken; an empty key is never taken.
    bool add(const QString& key, QTreeWidgetItem* item);
    QTreeWidgetItem* find(const QString& key) const { return m_items.value(key); }
    // Forgets an item's key and those of its children (before the item is deleted).
    void forget(QTreeWidgetItem* item);
    void clear() { m_items.clear(); }

    static QString keyOf(const QTreeWidgetItem* item);
    static QString tagOf(const QTreeWidgetItem* item);
    static void setTag(QTreeWidgetItem* item, const QString& tag);

private:
    QHash<QString, QTreeWidgetItem*> m_items;
};

} // namespace korva::ui
