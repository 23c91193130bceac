// A list box: items with ItemData, ListIndex -1 when none, single or multiple selection; Click on
// every change of ListIndex or of the selection, by the user or by code.
#pragma once

#include "platform/ui/Control.h"

#include <QListWidget>

namespace korva::ui {

class ListBox : public QListWidget, public Control {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    int32_t ItemData(int index) const;
    void setItemData(int index, int32_t data);
    int NewIndex() const { return m_newIndex; }
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }

    // The current item (the focused one in a multi-select list).
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The chosen item's text.
    QString Text() const;

    // 0 one item, 1 each click toggles an item, 2 ranges with Shift and Ctrl.
    int16_t MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(int16_t mode);
    // 0 plain items; 1 a check box before every item, whose ticks are then what Selected,
    // setSelected and SelCount answer and set (a tick by the user or by code is a Click).
    int16_t Style() const { return m_style; }
    void setStyle(int16_t style);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;

    int TopIndex() const;
    void setTopIndex(int index);

Q_SIGNALS:
    void Click();

private:
    void onCurrentChanged();
    void onSelectionChanged();
    void onItemChanged();
    void makeCheckable(int index);

    int16_t m_multiSelect = 0;
    int16_t m_style = 0;
    bool m_sorted = false;
    bool m_quiet = false;
    int m_newIndex = -1;
};

} // namespace korva::ui
