// A combo box: items with ItemData, ListIndex -1 when none is chosen, Click on every change of
// ListIndex (by the user or by code), Change when the user edits the text.
#pragma once

#include "platform/ui/Control.h"

#include <QComboBox>

namespace korva::ui {

class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    // Style 0 a drop-down combo (editable), 1 a simple combo (editable), 2 a drop-down list.
    explicit ComboBox(QWidget* parent = nullptr, int16_t style = 0);

    int16_t Style() const { return m_style; }
    void setStyle(int16_t style);

    // Adds an item at `index` (the end when -1, its sorted place when Sorted); NewIndex tells where.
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

    int ListIndex() const;
    void setListIndex(int index);

    // The text shown: the edit field's of an editable combo, else the chosen item's.
    QString Text() const;
    // Editable combos take any text (a Change follows); a drop-down list chooses the item with that text.
    void setText(const QString& text);

Q_SIGNALS:
    void Click();
    void Change();

private:
    void onIndexChanged();
    void onActivated(int index);
    void onEdited();

    int16_t m_style = 0;
    bool m_sorted = false;
    bool m_quiet = false; // item changes move Qt's current index without a choice
    bool m_edited = false; // the user edited the text since the last choice: no item is chosen
    int m_newIndex = -1;
};

} // namespace korva::ui
