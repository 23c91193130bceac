// A list view in report form: column headers and keyed rows with sub-items, pictures from an image list.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/KeyedItems.h"

#include <QTreeWidget>

namespace korva::ui {

class ImageList;

class ListView : public QTreeWidget, public Control {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Adds a column header, width in twips; alignment 0 left, 1 right, 2 centre. Returns its 1-based index.
    int AddColumn(const QString& caption, double widthTwips = 1440, int16_t alignment = 0);
    int ColumnCount() const { return columnCount(); }
    void ClearColumns();

    // Adds a row at a 1-based position (the end when 0); nullptr when the key is taken.
    QTreeWidgetItem* AddItem(const QString& key, const QString& text, const QString& smallIcon = QString(), int index = 0);
    QTreeWidgetItem* Item(const QString& key) const { return m_keys.find(key); }
    QTreeWidgetItem* Item(int index) const { return topLevelItem(index - 1); }
    int ItemIndex(const QTreeWidgetItem* item) const;
    int ItemCount() const { return topLevelItemCount(); }
    static QString ItemKey(const QTreeWidgetItem* item) { return KeyedItems::keyOf(item); }
    static QString ItemTag(const QTreeWidgetItem* item) { return KeyedItems::tagOf(item); }
    static void setItemTag(QTreeWidgetItem* item, const QString& tag) { KeyedItems::setTag(item, tag); }
    // Sub-items are numbered from 1 (column 2 onwards).
    static QString SubItem(const QTreeWidgetItem* item, int index);
    static void setSubItem(QTreeWidgetItem* item, int index, const QString& text);
    void RemoveItem(int index);
    void Clear();
    // A ghosted row shows greyed, for something not available here; it can still be chosen.
    static bool Ghosted(const QTreeWidgetItem* item);
    void setGhosted(QTreeWidgetItem* item, bool on);

    QTreeWidgetItem* SelectedItem() const { return currentItem(); }
    void setSelectedItem(QTreeWidgetItem* item);
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void setMultiSelect(bool on);

    // Sorting by a 0-based column; order 0 ascending, 1 descending.
    void setSorted(bool on);
    void setSortKey(int column);
    void setSortOrder(int16_t order);

    void setSmallIcons(ImageList* images) { m_images = images; }

Q_SIGNALS:
    void ItemClick(QTreeWidgetItem* Item);
    // The 1-based column whose header was clicked.
    void ColumnClick(int ColumnIndex);

private:
    void applySort();

    KeyedItems m_keys;
    ImageList* m_images = nullptr;
    QList<Qt::Alignment> m_alignments;
    bool m_sorted = false;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_quiet = false;
};

} // namespace korva::ui
