/*
 * Connects the appearance controls of the property panel and the matching Edit menu items to the
 * data they change. For a single object most handlers leave the choice in a panel control, from
 * which storing the panel takes it; fonts and the background picture are written to their records
 * directly. While a multi-selection is shown, the menu items bypass the panel and change the
 * selected elements in one pass. A cancelled colour or font chooser changes nothing.
 */
#include "designer/window/DesignerForm.h"

#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "dialogs/ContextMenuHook.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/Fonts.h"
#include "dialogs/IconPicker.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/SmallServices.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <functional>

namespace korva {

namespace {

// The visible selection frame is itself the sign of a multi-selection; the menu handlers choose
// their branch by it.
bool multiSelectionShown() { return designerForm().msSelPic->Visible(); }

// Applies the change to every multi-selected element of the panel's form, then rebuilds the
// form on the canvas once and redraws the selection frame.
void changeMultiSelection(const std::function<void(ElementDef&)>& change)
{
    FormDef& form = formAt(gDesignerState.propFormIndex);
    // Both limits are tested, so an ElementCount larger than the list does not lead past its end.
    for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i)
        if (multiSelected(i))
            change(form.Elements[size_t(i)]);
    frSet(&designerForm(), gDesignerState.propFormIndex, true);
    edDrawMultiSelection();
}

// The single-element colour editors: a cancelled chooser changes nothing.
void pickSwatchColour(ui::PictureBox& swatch)
{
    const int32_t colour = suPickColor(swatch.BackColor());
    if (gChooserCancelled)
        return;
    // The swatch takes the colour first, because edPropertyChanged stores the panel from what its
    // controls hold.
    glDrawColorBox(swatch, colour, false);
    edPropertyChanged(QString());
}

// The key must be in the form before the painting, which is handed only the canvas. The grid is
// drawn after the background, which would otherwise cover it. An empty key means no picture and
// disables the delete button.
void paintFormBackAgain(DesignerForm& d, const QString& pictureKey)
{
    formAt(gDesignerState.propFormIndex).BackPicture = pictureKey;
    frPaintFormBack(d.MainPic);
    edDrawGrid();
    d.FormDelBack->setEnabled(!pictureKey.isEmpty());
}

} // namespace

// The panel's controls, the anchor array and the window's menus must exist before this is called,
// as their pointers are used untested.
void DesignerForm::buildAppearanceEditors()
{
    ui::on(NameTxt, &ui::TextBox::Change, this, &DesignerForm::NameTxt_Change);
    ui::on(NameTxt->events(), &ui::ControlEvents::LostFocus, this, &DesignerForm::NameTxt_LostFocus);
    ui::on(BorderCombo, &ui::ComboBox::Click, this, &DesignerForm::BorderCombo_Click);
    ui::on(TranspCheck, &ui::CheckBox::Click, this, &DesignerForm::TranspCheck_Click);
    ui::on(FormCheck1, &ui::CheckBox::Click, this, &DesignerForm::FormCheck1_Click);
    ui::on(AlignCombo, &ui::ComboBox::Click, this, &DesignerForm::AlignCombo_Click);
    ui::on(ColPic1, &ui::PictureBox::Click, this, &DesignerForm::ColPic1_Click);
    ui::on(ColPic2, &ui::PictureBox::Click, this, &DesignerForm::ColPic2_Click);
    ui::on(FontButt, &ui::Button::Click, this, &DesignerForm::FontButt_Click);
    ui::on(FormBackButt, &ui::Button::Click, this, &DesignerForm::FormBackButt_Click);
    ui::on(FormDelBack, &ui::Button::Click, this, &DesignerForm::FormDelBack_Click);
    ui::on(FormPic, &ui::Button::Click, this, &DesignerForm::FormPic_Click);
    ScButt->on(&ui::Label::Click, this, &DesignerForm::ScButt_Click);
    // The window handles the help and form buttons of the pages made here.
    ScFrameHelp->on(&ui::Button::Click, this, &DesignerForm::ScFrameHelp_Click);
    // The Edit menu's appearance items, made with the window's menus.
    mnuEpMisc->on(&ui::Menu::Click, this, &DesignerForm::mnuEpMisc_Click);
    ui::on(mnuEpFont, &ui::Menu::Click, this, &DesignerForm::mnuEpFont_Click);
    mnuEpBorder2->on(&ui::Menu::Click, this, &DesignerForm::mnuEpBorder2_Click);
    mnuEpTextA2->on(&ui::Menu::Click, this, &DesignerForm::mnuEpTextA2_Click);
}

void DesignerForm::NameTxt_Change() { edPropertyChanged(QStringLiteral("name")); }

// Typing goes through NameTxt_Change at every keystroke. The finished name is judged only when the
// focus leaves, so a half-typed one raises no message.
void DesignerForm::NameTxt_LostFocus()
{
    if (!gDesignerState.panelLoading)
        edCommitTypedName();
}

void DesignerForm::BorderCombo_Click() { edPropertyChanged(QString()); }

void DesignerForm::TranspCheck_Click() { edPropertyChanged(QString()); }

void DesignerForm::FormCheck1_Click() { edPropertyChanged(QString()); }

// Changes the alignment of a live text control directly. Other kinds, and a text control that is
// not found, take the usual way through edPropertyChanged.
void DesignerForm::AlignCombo_Click()
{
    if (gDesignerState.panelLoading)
        return;
    edStorePropertyPanel();
    // The three text kinds share one row of hook slots, each kind at its own offset: control 2 of
    // the action texts has slot 2 + actionTextHookSlot. The value -1 means the selection is no
    // text kind.
    int32_t slot = -1;
    if (gDesignerState.selElementKind == ElText)
        slot = gDesignerState.selControlIndex;
    else if (gDesignerState.selElementKind == ElMultiLine)
        slot = gDesignerState.selControlIndex + multiLineHookSlot;
    else if (gDesignerState.selElementKind == ElActionText)
        slot = gDesignerState.selControlIndex + actionTextHookSlot;
    auto* box = slot < 0 ? nullptr
                         : dynamic_cast<ui::TextBox*>(
                             frGetObj(this, gDesignerState.selElementKind, gDesignerState.selControlIndex));
    if (!box) {
        edPropertyChanged(QString());
        return;
    }
    // The text controls take the alignment in place, without being set up again.
    winUnhookNoContextMenu(box, slot);
    // The control changes while its context-menu hook is off, and the hook returns at the same
    // slot afterwards. The border is removed before the alignment is set and then restored from
    // the combo.
    box->setBorderStyle(0);
    box->setAlignment(int16_t(AlignCombo->ListIndex()));
    suSetBorderStyle(*box, int16_t(BorderCombo->ListIndex()));
    winHookNoContextMenu(box, slot);
}

void DesignerForm::ColPic1_Click() { pickSwatchColour(*ColPic1); }

void DesignerForm::ColPic2_Click() { pickSwatchColour(*ColPic2); }

void DesignerForm::FontButt_Click()
{
    if (gDesignerState.propElementType == -1) {
        // The form's font is the database's font of new elements.
        const FontSpec font = suPickFont(gDatabase.head.DefaultFont);
        if (gDialogsState.fontDialogCancelled == u"1")
            return;
        // Written to the database head and not to this form, so the choice reaches beyond the form
        // shown.
        gDatabase.head.DefaultFont = font;
        edPropertyChanged(QString());
        return;
    }
    ElementDef& el = formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)];
    const FontSpec font = suPickFont(el.Font);
    if (gDialogsState.fontDialogCancelled == u"1")
        return;
    el.Font = font;
    FontLab->setCaption(suFontCaption(font, false));
    // The record already holds the font; a control that is not found only skips the immediate
    // display.
    if (QWidget* control = frGetElementObj(this, gDesignerState.propElementIndex))
        suApplyFont(font, control);
    edPropertyChanged(QString());
}

void DesignerForm::FormBackButt_Click()
{
    paintFormBackAgain(*this, suPickPicture(formAt(gDesignerState.propFormIndex).BackPicture));
}

void DesignerForm::FormDelBack_Click() { paintFormBackAgain(*this, QString()); }

void DesignerForm::FormPic_Click()
{
    const QString key = suPickIcon(FormPic->Tag(), false);
    // The tag carries the icon's key, so it is set before the panel is stored.
    FormPic->setTag(key);
    glSetButtonIcon(*FormPic, key);
    edStorePropertyPanel();
    frSetFormInfo();
    SetFormsList();
    // Looked up only after SetFormsList, since a node found earlier might no longer be in the
    // list.
    if (QTreeWidgetItem* node = FormsList->Node(QStringLiteral("form") + QString::number(gCurFormIndex)))
        FormsList->setSelectedItem(node);
}

// Anchors 0 to 2 belong to the horizontal direction and 3 to 5 to the vertical one; a click
// touches only its own group. Any tag other than "1" counts as free.
void DesignerForm::ScButt_Click(int16_t Index)
{
    ui::Label& clicked = *(*ScButt)(Index);
    clicked.setTag(clicked.Tag() == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
    // At most two anchors of a direction are fixed: fixing the third frees the first other one.
    const int16_t first = Index <= 2 ? 0 : 3;
    bool anyFree = false;
    ui::Label* otherFixed = nullptr;
    for (int16_t i = first; i < first + 3; ++i) {
        ui::Label& anchor = *(*ScButt)(i);
        if (anchor.Tag() != u"1")
            anyFree = true;
        else if (i != Index && !otherFixed)
            otherFixed = &anchor;
    }
    // With 0 and 1 fixed, a click on 2 frees 0; with 3 and 5 fixed, a click on 4 frees 3. The
    // clicked anchor is not a candidate, so it keeps its new state.
    if (!anyFree && otherFixed) {
        otherFixed->setTag(QStringLiteral("0"));
        edShowScaleButton(otherFixed->Index());
    }
    edShowScaleButton(Index);
    edStorePropertyPanel();
}

void DesignerForm::mnuEpMisc_Click(int16_t Index)
{
    if (!multiSelectionShown()) {
        // Item 1 means the first swatch here and the background colour in the multi-selection
        // below; the other item means the second swatch and the text colour.
        if (Index == 1)
            ColPic1_Click();
        else
            ColPic2_Click();
        return;
    }
    // The selected elements may have different colours, so the chooser starts from 0 and not from
    // one of theirs.
    const int32_t colour = suPickColor(0);
    if (gChooserCancelled)
        return;
    changeMultiSelection([&](ElementDef& el) { (Index == 1 ? el.BackColor : el.ForeColor) = colour; });
}

void DesignerForm::mnuEpFont_Click()
{
    if (!multiSelectionShown()) {
        FontButt_Click();
        return;
    }
    const FormDef& form = formAt(gDesignerState.propFormIndex);
    // The dialog opens with the font of the first selected element in list order, or with a
    // default FontSpec when none is found.
    FontSpec start;
    for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
        if (multiSelected(i)) {
            start = form.Elements[size_t(i)].Font;
            break;
        }
    }
    const FontSpec font = suPickFont(start);
    if (gDialogsState.fontDialogCancelled == u"1")
        return;
    changeMultiSelection([&](ElementDef& el) { el.Font = font; });
}

// The menu index is the border value itself. For a single object it passes through BorderCombo,
// from which it is stored, and the panel is then loaded again to show the stored state.
void DesignerForm::mnuEpBorder2_Click(int16_t Index)
{
    if (multiSelectionShown()) {
        changeMultiSelection([&](ElementDef& el) { el.Border = Index; });
        return;
    }
    BorderCombo->setListIndex(Index);
    edPropertyChanged(QString());
    edLoadPropertyPanel();
}

// Takes the same two ways as the border, with AlignCombo as the panel control.
void DesignerForm::mnuEpTextA2_Click(int16_t Index)
{
    if (multiSelectionShown()) {
        changeMultiSelection([&](ElementDef& el) { el.TextAlign = Index; });
        return;
    }
    AlignCombo->setListIndex(Index);
    edPropertyChanged(QString());
    edLoadPropertyPanel();
}

} // namespace korva
