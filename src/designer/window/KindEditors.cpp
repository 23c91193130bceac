// The editors of the element kinds' own settings in the property panel, apart from the combo
// list (ComboListEditor.cpp) and the relations (RelationEditors.cpp): image import settings,
// text formats and default formulas, icons and scripts, pictures, HTML texts, the rich-text
// tool bar of the database; and the double clicks on element controls of the canvas.
#include "designer/window/DesignerForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/IconPicker.h"
#include "dialogs/ListPicker.h"
#include "dialogs/NumericBoxFilter.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/TextFormulaEdit.h"
#include "forms/FormHost.h"
#include "forms/MainRecordShow.h"
#include "formula/FormDefaults.h"
#include "options/ImageImportPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "store/DbHead.h"
#include "store/FieldKinds.h"
#include "store/FormDef.h"
#include "store/TypedValues.h"

#include <cmath>

namespace korva {

namespace {

// Gives the element itself, not a copy, so writes through the reference change the form. Nothing
// is checked here: call it only after keElementShown has answered true, because a negative index
// would turn into a huge one in the cast.
ElementDef& keShownElement()
{
    return formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)];
}

// A negative form, element or kind index means that the panel shows no element; all three must be
// 0 or more.
bool keElementShown()
{
    return gDesignerState.propElementIndex >= 0 && gDesignerState.propElementType >= 0
        && gDesignerState.propFormIndex >= 0;
}

} // namespace

// Only connects handlers, so the panel's controls and Host must exist already. Controls with a
// plain value share KindValue_Change; those that open a dialog, change other controls or store
// elsewhere have a handler of their own.
void DesignerForm::buildKindEditors()
{
    ImFButt->on(&ui::Button::Click, this, &DesignerForm::ImFButt_Click);
    LText1->on(&ui::TextBox::Change, this, &DesignerForm::LText1_Change);
    ui::on(TFormatText, &ui::TextBox::Change, this, &DesignerForm::TFormatText_Change);
    TFormatButt->on(&ui::Button::Click, this, &DesignerForm::TFormatButt_Click);
    TMathCombo->on(&ui::ComboBox::Click, this, &DesignerForm::TMathCombo_Click);
    MathElDisableCheck->on(&ui::CheckBox::Click, this, &DesignerForm::MathElDisableCheck_Click);
    BButt->on(&ui::Button::Click, this, &DesignerForm::BButt_Click);
    BText->on(&ui::TextBox::Change, this, &DesignerForm::BText_Change);
    ui::on(RelSetLab, &ui::Label::Click, this, &DesignerForm::RelSetLab_Click);
    ui::on(CEditList, &ui::Button::Click, this, &DesignerForm::CEditList_Click);
    ui::on(CInitCombo, &ui::Button::Click, this, &DesignerForm::CInitCombo_Click);
    RBButt2->on(&ui::Button::Click, this, &DesignerForm::RBButt2_Click);
    ui::on(RBHideCaptionCheck, &ui::CheckBox::Click, this, &DesignerForm::KindValue_Change);
    GrCombo->on(&ui::ComboBox::Click, this, &DesignerForm::GrCombo_Click);
    StImButt->on(&ui::Button::Click, this, &DesignerForm::StImButt_Click);
    RTFCombo->on(&ui::ComboBox::Click, this, &DesignerForm::RTFCombo_Click);
    HTMLCombo->on(&ui::ComboBox::Click, this, &DesignerForm::HTMLCombo_Click);
    HTMLButt->on(&ui::Button::Click, this, &DesignerForm::HTMLButt_Click);
    Host->SomeFlag.on(&ui::CheckBox::Click, this, &DesignerForm::SomeFlag_Click);
    for (ui::ComboBox* combo : { ICombo2, cSortCombo, MTextSpellCombo, (*RBCombo)(0) })
        ui::on(combo, &ui::ComboBox::Click, this, &DesignerForm::KindValue_Change);
    // The file type can be typed or picked from the list, so both events report the change.
    ui::on(FileExtCombo, &ui::ComboBox::Change, this, &DesignerForm::KindValue_Change);
    ui::on(FileExtCombo, &ui::ComboBox::Click, this, &DesignerForm::KindValue_Change);
    for (ui::TextBox* box : { MText1, bEmptyText })
        ui::on(box, &ui::TextBox::Change, this, &DesignerForm::KindValue_Change);
    for (ui::CheckBox* check : { OneWayCheck, FCheck1, FCheck2, PCheck1, CCheck1 })
        ui::on(check, &ui::CheckBox::Click, this, &DesignerForm::KindValue_Change);
    ui::on(PText1, &ui::TextBox::Change, this, &DesignerForm::KindValue_Change);
    FButt->on(&ui::Button::Click, this, &DesignerForm::FButt_Click);
    // The two number boxes are checked on leaving them, not on each key, so that a half-typed
    // number is not corrected under the user's hands.
    ui::on(TSizeText->events(), &ui::ControlEvents::LostFocus, this, &DesignerForm::TSizeText_LostFocus);
    ui::on(MText1->events(), &ui::ControlEvents::LostFocus, this, &DesignerForm::MText1_LostFocus);
}

// The button edits the format in the text box of the same index. The editor's second argument is
// fixed here, while TFormatButt_Click works it out from the field.
void DesignerForm::FButt_Click(int16_t Index)
{
    ui::TextBox& format = *(*FText)(Index);
    format.setText(suEditFieldFormat(format.Text(), 5));
}

// The length limit is a whole number.
void DesignerForm::TSizeText_LostFocus()
{
    // Rounds down, so 12.7 becomes 12 and -0.5 becomes -1. The 'f' format with no decimals keeps a
    // large number in plain digits: 1500000, not 1.5e+06.
    TSizeText->setText(QString::number(std::floor(mathSafeVal(TSizeText->Text(), false)), 'f', 0));
}

// A maximum length is a whole number from 1 to 32767: another text is said, and the box shows
// the length the element keeps for it.
void DesignerForm::MText1_LostFocus()
{
    constexpr int longest = 32767;
    const QString typed = MText1->Text().trimmed();
    bool whole = false;
    // An empty box or "2.5" is not a whole number and leaves the flag false, while "40000"
    // converts and fails the range check below; all of them are reported.
    const int length = typed.toInt(&whole);
    if (whole && length >= 1 && length <= longest)
        return;
    suMsgBox(glFillPlaceholder(txGetText(6851, 0), typed), MsgBoxExclamation);
    // The limits are those of the check above: 40000 becomes 32767 and 0 becomes 1. Setting the
    // text also reports the change through KindValue_Change.
    MText1->setText(QString::number(glClamp(typed, 1, longest), 'f', 0));
}

// Takes none of the event's arguments, so one handler can serve text boxes, check boxes and combos
// alike.
void DesignerForm::KindValue_Change()
{
    edPropertyChanged(QString());
}

void DesignerForm::LText1_Change(int16_t Index)
{
    // LText1(0), the tool tip, is the common settings' own.
    if (Index == 1)
        edPropertyChanged(QString());
}

void DesignerForm::TFormatText_Change()
{
    edPropertyChanged(QString());
}

void DesignerForm::GrCombo_Click(int16_t)
{
    edPropertyChanged(QString());
}

// The three image settings live in the tags of a button and two labels. They are packed into one
// parameter string for the dialog and go back to the tags only if it answers true.
void DesignerForm::ImFButt_Click(int16_t Index)
{
    if (Index != 0)
        return;
    QString settings;
    ParSet(settings, QStringLiteral("imjpeg"), (*ImFButt)(0)->Tag());
    ParSet(settings, QStringLiteral("imresize"), (*ILab2)(0)->Tag());
    ParSet(settings, QStringLiteral("imresizeto"), (*ILab2)(1)->Tag());
    if (suEditImageImport(settings)) {
        (*ImFButt)(0)->setTag(ParGet(settings, QStringLiteral("imjpeg")));
        (*ILab2)(0)->setTag(ParGet(settings, QStringLiteral("imresize")));
        (*ILab2)(1)->setTag(ParGet(settings, QStringLiteral("imresizeto")));
        // The new tags are reported before the panel is loaded again; loading first could put the
        // element's earlier settings back into them.
        edPropertyChanged(QString());
        edLoadPropertyPanel();
    }
    // Runs after both answers, as the dialog's form has to be unloaded when nothing was changed
    // too.
    suUnloadOptionsForm();
}

// Button 0 edits the format, button 1 the default formula, and button 2 only shows a help text.
// All of them need an element on the panel.
void DesignerForm::TFormatButt_Click(int16_t Index)
{
    if (!keElementShown())
        return;
    ElementDef& el = keShownElement();
    if (Index == 0) {
        // The text type is kept as text in the element's parameters; type 0 gets a message instead
        // of the format editor.
        if (int(mathSafeVal(ParGet(el.Params, QStringLiteral("ttype")), false)) == 0) {
            suMsgBox(txGetText(1614, 0), MsgBoxInformation);
            return;
        }
        // The new format reaches the element through the box: its change runs TFormatText_Change.
        TFormatText->setText(suEditFieldFormat(
            TFormatText->Text(), int16_t(glFieldFormatKind(formAt(gDesignerState.propFormIndex).Id, el.Id))));
    } else if (Index == 1) {
        // The id is copied before the editor opens, and the element is fetched again afterwards
        // through keShownElement, so nothing relies on the reference el once the editor has run.
        const int32_t id = el.Id;
        const QString formula = suEditFormula(
            ieGetFormulaText(formAt(gDesignerState.propFormIndex), id), 2, gDesignerState.propFormIndex, id);
        // The formula is kept in two places that must agree: the form's formula text and the
        // element's "mathformula" parameter, where it is encoded so that it can stand inside a
        // parameter string. The button's caption follows both.
        ieSetFormulaText(formAt(gDesignerState.propFormIndex), id, formula);
        ParSet(keShownElement().Params, QStringLiteral("mathformula"), txEncodeString(formula));
        (*TFormatButt)(1)->setCaption(neFormulaText(formula));
    } else if (Index == 2) {
        suMsgBox(txGetText(3995, 0) + QStringLiteral("\r\n\r\n") + txGetText(3995, 1), MsgBoxInformation);
    }
}

// The label beside the combo follows the choice even while the panel loads, so that it matches the
// element shown. Storing waits until loading is over, or a half-filled panel would be written to
// the element.
void DesignerForm::TMathCombo_Click(int16_t Index)
{
    if (Index != 0)
        return;
    (*TLabel2)(1)->setCaption(txGetText(1044, int16_t((*TMathCombo)(0)->ListIndex())));
    if (!gDesignerState.panelLoading)
        edStorePropertyPanel();
}

// Whichever box of the array was clicked, box 1 decides: the size box can be edited only while
// that one is ticked.
void DesignerForm::MathElDisableCheck_Click(int16_t)
{
    TSizeText->setEnabled((*MathElDisableCheck)(1)->Value() == 1);
}

// Only the first box holds a number, which may be negative and is limited to 1E100 either way.
// Text set while the panel loads is not filtered.
void DesignerForm::BText_Change(int16_t Index)
{
    if (!gDesignerState.panelLoading && Index == 0)
        glFilterNumericBox(*(*BText)(0), true, -1E100, 1E100);
}

// The tags hold the settings: button 0 has the icon, buttons 2 and 3 a script each. Button 1 has
// none of its own and clears the icon of button 0, which is why the icon is taken from index 0
// whatever was clicked.
void DesignerForm::RBButt2_Click(int16_t Index)
{
    ui::Button& icon = *(*RBButt2)(0);
    if (Index == 0) {
        icon.setTag(suPickIcon(icon.Tag(), false));
        glSetButtonIcon(icon, icon.Tag());
    } else if (Index == 1) {
        icon.setTag(QString());
        glSetButtonIcon(icon, QString());
    } else if (Index == 2 || Index == 3) {
        // A cancelled editor answers its input turned into a script: the action stays as it was.
        ui::Button& script = *(*RBButt2)(Index);
        // The script of button 3 gets the variable "input"; the one of button 2 gets none.
        const QString edited = suEditScript(script.Tag(), Index == 3 ? QStringLiteral("input") : QString());
        if (!suScriptEditCancelled())
            script.setTag(edited);
    }
    edPropertyChanged(QString());
}

// Each button keeps its picture in its own tag, which is also what the picker starts from.
void DesignerForm::StImButt_Click(int16_t Index)
{
    ui::Button& picture = *(*StImButt)(Index);
    picture.setTag(suPickPicture(picture.Tag()));
    edPropertyChanged(QString());
}

// Combos 0 and 1 set the rich-text tool bar for the whole database, so they write to gDbHead and
// not to the element. Combo 2 is a setting of the element and goes the usual way.
void DesignerForm::RTFCombo_Click(int16_t Index)
{
    const int index = (*RTFCombo)(Index)->ListIndex();
    // A combo without a selection answers -1, which is not stored.
    if ((Index == 0 || Index == 1) && index >= 0)
        ParSet(gDbHead.Params, Index == 0 ? QStringLiteral("rtfbox_pos") : QStringLiteral("rtfbox_butt"),
            QString::number(index));
    else if (Index == 2)
        edPropertyChanged(QString());
}

// The two kinds of HTML text have a box each: type 0 shows the first, type 1 the second, and the
// label's caption changes with them.
void DesignerForm::HTMLCombo_Click(int16_t)
{
    const int type = (*HTMLCombo)(0)->ListIndex();
    (*HTMLText)(0)->setVisible(type == 0);
    (*HTMLText)(1)->setVisible(type == 1);
    (*HTMLLab)(1)->setCaption(txGetText(6520, int16_t(type)));
}

void DesignerForm::HTMLButt_Click(int16_t)
{
    const int type = (*HTMLCombo)(0)->ListIndex();
    // Types 0 and 1 are also the indexes of the two text boxes, so with no type chosen there is no
    // text to edit.
    if (type != 0 && type != 1)
        return;
    ui::TextBox& text = *(*HTMLText)(int16_t(type));
    text.setText(suEditTextFormula(text.Text(), formAt(gCurFormIndex).Id, QString()));
}

// Clears the box again after a click, so a check box on the designer's canvas does not stay
// ticked.
void DesignerForm::SomeFlag_Click(int16_t Index)
{
    if (ui::CheckBox* flag = Host->SomeFlag(Index))
        flag->setValue(0);
}

// The answer goes into the name box rather than into the element, so a new name takes the same
// path as one typed on the panel.
void DesignerForm::AskElementName()
{
    NameTxt->setText(suInputBox(txGetText(499, 3), NameTxt->Text()));
}

// Runs the editor that matters most for the element's kind, through the same handlers as the
// panel's buttons. Those work on the element the panel shows, so the clicked one is selected
// first, unless it is there already.
void DesignerForm::ElementDblClick(int16_t kind, int16_t controlIndex)
{
    if (gDesignerState.propElementType != kind || gDesignerState.propControlIndex != controlIndex
        || gDesignerState.propFormIndex != gCurFormIndex)
        glSelectDesignerObject(kind, controlIndex);
    // Selecting need not end with this element on the panel, so the state is checked again before
    // an editor opens or keShownElement is used.
    if (gDesignerState.propElementType != kind || !keElementShown())
        return;
    switch (kind) {
    case 0:
        ImFButt_Click(0);
        break;
    case 1:
    case 3:
    case 13:
        AskElementName();
        break;
    case 2:
        // A text of type 2 opens its default formula; the other types ask for the name, as kinds
        // 1, 3 and 13 do.
        if (int(mathSafeVal(ParGet(keShownElement().Params, QStringLiteral("ttype")), false)) == 2)
            TFormatButt_Click(1);
        else
            AskElementName();
        break;
    case 4:
        EditComboList();
        break;
    case 7:
        // Setting the box reports the edited list through KindValue_Change.
        PText1->setText(suEditListText(PText1->Text(), txGetText(2650, 1)));
        break;
    case 9:
        BButt_Click(5);
        break;
    // For the other kinds a double click does no more than select the element.
    default:
        break;
    }
}

} // namespace korva
