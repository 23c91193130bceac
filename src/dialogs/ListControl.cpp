/*
 * Forwards each list operation to the one control its constructor bound. m_combo is tested first,
 * and a null there means m_list is set, since both constructors take a reference; no call needs a
 * further null test.
 */
#include "dialogs/ListControl.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

namespace korva {

void ListControl::clear() { m_combo ? m_combo->Clear() : m_list->Clear(); }

int ListControl::addItem(const QString& text, int index)
{
    if (m_combo) {
        m_combo->AddItem(text, index);
        // NewIndex is read right after the add, before another add can change it.
        return m_combo->NewIndex();
    }
    m_list->AddItem(text, index);
    return m_list->NewIndex();
}

int ListControl::count() const { return m_combo ? m_combo->ListCount() : m_list->ListCount(); }

int32_t ListControl::itemData(int index) const { return m_combo ? m_combo->ItemData(index) : m_list->ItemData(index); }

void ListControl::setItemData(int index, int32_t data)
{
    m_combo ? m_combo->setItemData(index, data) : m_list->setItemData(index, data);
}

int ListControl::listIndex() const { return m_combo ? m_combo->ListIndex() : m_list->ListIndex(); }

void ListControl::setListIndex(int index) { m_combo ? m_combo->setListIndex(index) : m_list->setListIndex(index); }

} // namespace korva
