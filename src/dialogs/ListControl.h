// The list operations of a combo box or list box, so that one filler serves both.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class ComboBox;
class ListBox;
} // namespace ui

class ListControl {
public:
    ListControl(ui::ComboBox& combo) : m_combo(&combo) {}
    ListControl(ui::ListBox& list) : m_list(&list) {}

    void clear();
    // Adds the item at the index (-1 the end) and answers where it went.
    int addItem(const QString& text, int index = -1);
    int count() const;
    int32_t itemData(int index) const;
    void setItemData(int index, int32_t data);
    int listIndex() const;
    void setListIndex(int index);

private:
    ui::ComboBox* m_combo = nullptr;
    ui::ListBox* m_list = nullptr;
};

} // namespace korva
