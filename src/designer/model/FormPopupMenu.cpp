/*
 * Carries a form's pop-up menu items from its parameter string into a list shared by load and
 * store, and mirrors them in the designer's list box. Storing writes whatever that list holds, so
 * the same form has to be loaded first.
 */
#include "designer/model/FormPopupMenu.h"

#include "common/ParItemList.h"
#include "designer/window/DesignerForm.h"
#include "platform/ui/ListBox.h"

#include <QPointer>

namespace korva {

namespace {

// Shows the list's item names in the designer's list box.
class PopupMenuListBox final : public ParItemListBox {
public:
    void bind(ui::ListBox* box) { m_box = box; }
    void clear() override
    {
        if (m_box)
            m_box->Clear();
    }
    void addItem(const QString& text) override
    {
        if (m_box)
            m_box->AddItem(text);
    }
    void setItemText(int32_t index, const QString& text) override
    {
        if (m_box)
            m_box->setList(index, text);
    }
    void setListIndex(int32_t index) override
    {
        if (m_box)
            m_box->setListIndex(index);
    }

private:
    // Turns null when the list box is destroyed, so the calls above then do nothing.
    QPointer<ui::ListBox> m_box;
};

ParSSListClass popupMenuList;
PopupMenuListBox popupMenuListBox;

} // namespace

ParSSListClass& gFormPopupMenuList = popupMenuList;

void loadFormPopupMenu(const QString& formParams)
{
    DesignerForm& designer = designerForm();
    gFormPopupMenuList.InitByParSS(formParams, QStringLiteral("pmenu"));
    // Bound again on each load, since the adapter can outlive the designer's list box.
    popupMenuListBox.bind(designer.FormPopupMenuList);
    gFormPopupMenuList.SetListBox(&popupMenuListBox);
    designer.FormPopupUpdateFieldsVisiblity();
}

void storeFormPopupMenu(QString& formParams)
{
    gFormPopupMenuList.ApplyToParSS(formParams);
}

} // namespace korva
