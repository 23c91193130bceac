/*
 * Rebuilds the main window's menu of possible title fields from the form at gCurFormIndex: surplus
 * items go first, then each element that holds data gets an item.
 */
#include "actions/FormParts.h"
#include "forms/MainFieldMenu.h"

#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Menu.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"

namespace korva {

void frFillMainFieldMenu()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    ui::ControlArray<ui::Menu>& items = main->mnuMainField2;
    // Unloading runs from the top index down and stops above the first item.
    for (int16_t i = items.UBound(); i > items.LBound(); --i)
        items.Unload(i);
    if (gCurFormIndex < 0)
        return;
    const FormDef& form = formAt(gCurFormIndex);
    int16_t next = items.LBound();
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        const ElementDef& el = form.Elements[size_t(i)];
        if (!neElementHoldsData(el, false))
            continue;
        // The first element takes the kept item, later ones load a new one; a failed load leaves
        // next unchanged for the following element.
        ui::Menu* item = next == items.LBound() ? items(next) : items.Load(next);
        if (!item)
            continue;
        item->setCaption(el.Name);
        item->setTag(QString::number(el.Id));
        item->setChecked(el.Id == form.MainFieldId);
        ++next;
    }
}

} // namespace korva
