/*
 * Moves a form's own settings between its definition and the designer's property panel. Loading
 * fills the controls from the form at the panel's index, and storing reads them back into the form
 * at that index, so that form has to be loaded first. Action scripts, the icon key and the folder
 * id travel in control tags. A name is stored only while it is clean; ending the typing cleans the
 * text, stores it and refreshes the titles.
 */
#include "designer/model/FormProperties.h"

#include "actions/NameLists.h"
#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "designer/model/DesignerState.h"
#include "designer/model/FormPopupMenu.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DialogPanels.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAncestry.h"
#include "store/FormDef.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// The form's action rows: the list position and the action script of each.
struct FormEvent {
    // Also the index of the row's combo and button in their control arrays, so load and store
    // reach the same pair.
    int16_t row;
    const char* useKey;
    const char* scriptKey;
};
constexpr FormEvent formEvents[] = {
    { 0, "onsel_use", "onsel" },
    { 1, "onconfirm_use", "onconfirm" },
    { 2, "onadd_use", "onadd" },
};

// A stored action position: "-1" and positions the list does not have select nothing.
void setFormEventPosition(ui::ComboBox& combo, const QString& text)
{
    // In a list of four positions "3" selects the last one, while "4" is out of range and gives
    // -1.
    const double position = roundHalfEven(mathSafeVal(text, false));
    combo.setListIndex(position >= 0 && position < combo.ListCount() ? int(position) : -1);
}

// Only 1 ticks the box: a stored 2 or -1 shows as cleared.
int16_t checkValue(int32_t value) { return value == 1 ? 1 : 0; }

// Kind-3 elements that showed the form's colour take the new one with it.
void spreadBackColour(FormDef& form, int32_t oldColour, int32_t newColour)
{
    for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
        ElementDef& el = form.Elements[size_t(i)];
        if (el.Kind == ElValueButton && el.BackColor == oldColour)
            el.BackColor = newColour;
    }
}

} // namespace

void edLoadFormProperties(bool& secondColour)
{
    DesignerForm& d = designerForm();
    const FormDef& form = formAt(gDesignerState.propFormIndex);

    edSetGroupGhosted(QStringLiteral("system"), true);
    loadFormPopupMenu(form.Params);
    edSetGroupGhosted(QStringLiteral("onchange"), false);
    (*d.ocLab)(0)->setCaption(txGetText(1192, 4));
    (*d.ocLab)(1)->setCaption(txGetText(1192, 5));

    d.AlignLab->setEnabled(false);
    d.FontLab->setEnabled(false);
    d.AlignCombo->hide();
    d.FontButt->hide();
    secondColour = false;
    d.ColLab->setCaption(txGetText(170, 1));

    d.NameTxt->setText(form.Name);
    // A stored border outside the list shows as the first entry, and the next store then writes 0.
    d.BorderCombo->setListIndex(form.Border >= 0 && form.Border < d.BorderCombo->ListCount() ? form.Border : 0);
    d.FormDelBack->setEnabled(!form.BackPicture.isEmpty());
    glDrawColorBox(*d.ColPic1, form.BackColor, false);
    d.FormPic->setTag(form.IconKey);
    glSetButtonIcon(*d.FormPic, form.IconKey);
    d.FormCheck1->setValue(checkValue(form.DropShadow));
    ui::ComboBox& sizeMode = *(*d.posCombo)(1);
    sizeMode.setListIndex(form.SizeMode >= 0 && form.SizeMode < sizeMode.ListCount() ? form.SizeMode : 0);
    d.TranspCheck->setValue(form.Transparent ? 1 : 0);
    d.FormBackButt->setCaption(txGetText(1061, 0));

    (*d.ocCombo)(2)->setList(0, txGetText(1194, 0));
    for (const FormEvent& event : formEvents) {
        ui::ComboBox& combo = *(*d.ocCombo)(event.row);
        combo.setEnabled(true);
        setFormEventPosition(combo, ParGet(form.Params, QLatin1String(event.useKey)));
        (*d.ocButt)(event.row)->setTag(ParGet(form.Params, QLatin1String(event.scriptKey)));
    }
    (*d.ocLab)(2)->setCaption(txGetText(1193, 0));

    (*d.FolderCheck)(1)->setValue(checkValue(1 - ParGetNum(form.Params, QStringLiteral("hide_add_menu"))));
    (*d.FolderCheck)(0)->setValue(checkValue(ParGetNum(form.Params, QStringLiteral("root_default_use"))));
    const int32_t folderId = ParGetNum(form.Params, QStringLiteral("root_default_id"));
    // The tag holds the id, which is what storing takes; the caption only shows the folder's path.
    d.FormFolderButt->setTag(QString::number(folderId));
    d.FormFolderButt->setCaption(qeFolderPath(folderId, false));

    edSetGroupGhosted(QStringLiteral("tooltiptext"), false);
    edSetGroupCaption(QStringLiteral("tooltiptext"), txGetText(4600, 0));
    d.FormGrPic->show();
}

void edStoreFormProperties()
{
    const DesignerForm& d = designerForm();
    FormDef& form = formAt(gDesignerState.propFormIndex);

    storeFormPopupMenu(form.Params);
    form.IconKey = d.FormPic->Tag();
    // An unclean name leaves the last stored one in place, while the other settings are still
    // stored.
    if (edFormNameIsClean(d.NameTxt->Text()))
        form.Name = d.NameTxt->Text();
    if (d.BorderCombo->ListIndex() >= 0)
        form.Border = int16_t(d.BorderCombo->ListIndex());
    const int32_t backColour = d.ColPic1->BackColor();
    if (backColour != form.BackColor) {
        // Runs before the form takes the new colour, because elements are matched against the old
        // one.
        spreadBackColour(form, form.BackColor, backColour);
        form.BackColor = backColour;
    }
    form.DropShadow = d.FormCheck1->Value();
    if ((*d.posCombo)(1)->ListIndex() >= 0)
        form.SizeMode = int16_t((*d.posCombo)(1)->ListIndex());
    // Stored as -1 for true, unlike the drop shadow, which keeps the check box's own value;
    // loading ticks the box for any value but 0.
    form.Transparent = d.TranspCheck->Value() != 0 ? -1 : 0;

    for (const FormEvent& event : formEvents) {
        // No selection is stored as "-1", which loading turns back into no selection.
        ParSet(form.Params, QLatin1String(event.useKey), QString::number((*d.ocCombo)(event.row)->ListIndex()));
        ParSet(form.Params, QLatin1String(event.scriptKey), (*d.ocButt)(event.row)->Tag());
    }
    // The box says the opposite of the key: ticked (1) stores 0, and loading that 0 gives 1 - 0,
    // ticked again.
    ParSet(form.Params, QStringLiteral("hide_add_menu"), QString::number(1 - (*d.FolderCheck)(1)->Value()));
    ParSet(form.Params, QStringLiteral("root_default_use"), QString::number((*d.FolderCheck)(0)->Value()));
    ParSet(form.Params, QStringLiteral("root_default_id"), d.FormFolderButt->Tag());
}

bool edFormNameIsClean(const QString& name) { return pvNameIsClean(name); }

void edCommitFormName()
{
    // An element type of -1 means the panel shows the form itself; otherwise the name box is not
    // the form's to commit.
    if (gDesignerState.propElementType != -1 || gDesignerState.propFormIndex < 0
        || gDesignerState.propFormIndex >= gDatabase.head.FormCount)
        return;
    DesignerForm& d = designerForm();
    const QString typed = d.NameTxt->Text();
    // A clean name was already stored while typing, so a difference normally means the box holds
    // text that the store refused.
    if (typed != formAt(gDesignerState.propFormIndex).Name) {
        const QString cleaned = pvCleanName(typed);
        {
            // The flag marks this change of text as a load, not an edit. It ends with the block,
            // before the change is dispatched, and goes back to its earlier value, so a load
            // already running stays marked.
            const QScopedValueRollback loading(gDesignerState.panelLoading, true);
            d.NameTxt->setText(cleaned);
        }
        // Stored here, not only through the dispatch, which stores nothing while a load runs:
        // the focus can leave the box because a load began.
        edStorePropertyPanel();
        edPropertyChanged(QStringLiteral("name"));
        // Also while a load runs, which leaves the change above undone: the title names the
        // form as it is now called.
        edDrawPanelTitle();
    }
    // The name was stored as it was typed; the window's title follows once typing ends.
    d.showFormInCaption(formAt(gDesignerState.propFormIndex).Name);
}

} // namespace korva
