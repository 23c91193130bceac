/*
 * Moves the settings that belong to one element kind between the element's Params string and that
 * kind's frame in the designer. Loading first adjusts the controls the kinds share, then fills the
 * kind's own frame; storing switches on the same kind and writes its keys back into the same
 * Params. In between, ids and other values without a text box of their own sit in the Tag of a
 * button or label, and the caption is only a rendering of that tag. Both directions find the
 * element through gDesignerState, so its indexes must still name the loaded element when the store
 * runs.
 */
#include "designer/model/KindProperties.h"

#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DialogPanels.h"
#include "forms/MainRecordShow.h"
#include "formula/FormDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/FolderAncestry.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordLinks.h"
#include "store/TypedValues.h"

#include <cmath>
#include <initializer_list>

namespace korva {

namespace {

// The decimal text of the number at the start of the value ("12abc" gives "12", "" gives "0").
QString kpPlainNumberText(const QString& value)
{
    return cstr(val(value));
}

// The element the panel shows.
ElementDef& kpElement()
{
    // Neither index is checked here. The two entry points turn away a negative type or element
    // index; the form index and the upper bounds are the caller's duty, which the panel code meets
    // by calling showsElement first.
    return formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)];
}

QString kpKey(const char* key)
{
    return QLatin1String(key);
}

// A key's value read with mathSafeVal and rounded to the whole number a control needs.
int kpNumber(const QString& params, const char* key)
{
    return int(roundHalfEven(mathSafeVal(ParGet(params, kpKey(key)), false)));
}

// Leaves the parsing to ParGetNum, where kpNumber goes through mathSafeVal and a rounding step and
// kpPlain through val. Keep each key on its present reader, since irregular text need not give the
// same number in all three.
int kpWhole(const QString& params, const char* key)
{
    return int(ParGetNum(params, kpKey(key)));
}

// Takes the number at the start of the value, so "3x" reads as 3 and a missing key as 0; the
// conversion to int then cuts off any fraction.
int kpPlain(const QString& params, const char* key)
{
    return int(val(ParGet(params, kpKey(key))));
}

void kpWrite(QString& params, const char* key, const QString& value)
{
    ParSet(params, kpKey(key), value);
}

void kpWrite(QString& params, const char* key, int value)
{
    ParSet(params, kpKey(key), QString::number(value));
}

// A combo's position; a stored number that names no item leaves the combo without a selection,
// and such a combo keeps the stored value rather than writing "-1" over it.
void kpWriteIndex(QString& params, const char* key, const ui::ComboBox& combo)
{
    if (combo.ListIndex() >= 0)
        kpWrite(params, key, combo.ListIndex());
}

// Reduces a stored number to the two states the check boxes get: 0 stays 0, while 1, 2 and -1 all
// become 1.
int16_t kpCheck(int value)
{
    return value ? 1 : 0;
}

// What is hidden here stays hidden until something shows it again. resetSharedControls does that
// for the shared controls before the next kind is applied, so a control newly added to a kind's
// list has to be added to that reset as well.
void kpHide(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        w->hide();
}

// The border, align and font labels and SysCombo(1) are enabled again by resetSharedControls at
// the next load, so a kind names just what it takes away.
void kpDisable(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        w->setEnabled(false);
}

// For an element the panel load starts with "onchange" ghosted and "comm", "tooltiptext", "rules"
// and "system" clear; a kind states only where it differs from that.
void kpGhostGroup(const char* key, bool ghosted)
{
    edSetGroupGhosted(QLatin1String(key), ghosted);
}

// Enables action row `row` (1..4) with its items: item 0 replaced, item 1 kept, the rest added.
void kpActionRow(int16_t row, std::initializer_list<std::pair<int16_t, int16_t>> items)
{
    DesignerForm& w = designerForm();
    // Relies on the panel load having just refilled the combo with texts 1195/0 and 1195/1. A
    // second call for the same row without that refill would append the extra items again.
    ui::ComboBox* combo = (*w.ocCombo)(row);
    int i = 0;
    for (const auto& [group, item] : items) {
        // With the items 2, 1, 3, 6 of group 1195, position 0 becomes text 2, the second pair is
        // passed over because the refill already put 1195/1 there, and 3 and 6 are appended as
        // positions 2 and 3.
        if (i == 0)
            combo->setList(0, txGetText(group, item));
        else if (i >= 2)
            combo->AddItem(txGetText(group, item));
        ++i;
    }
    (*w.ocLab)(row)->setEnabled(true);
    // showEventRows later reads this enabled state to decide whether the row appears, so enabling
    // the combo is how a kind asks for the row.
    combo->setEnabled(true);
    (*w.ocButt)(row)->setEnabled(true);
}

// Steps 1 and 2: what the kind changes in the shared controls, the groups and the action rows.
void kpAdjustShared(int16_t kind, int ttype, int doing, bool& secondColour)
{
    DesignerForm& w = designerForm();
    // Decides rule row 1, the one stored under the "edit" keys. resetSharedControls has hidden it,
    // and the call after the switch shows it unless the kind clears this flag; a kind without a
    // case here gets the row.
    bool editRule = true;
    switch (kind) {
    case ElImage:
        kpHide({ w.TranspCheck, w.AlignCombo, w.FontButt });
        kpDisable({ w.AlignLab, w.FontLab });
        kpGhostGroup("tooltiptext", true);
        kpGhostGroup("onchange", false);
        // Makes the panel load hide ColPic2 and widen ColPic1 to the single swatch width once the
        // kind is done.
        secondColour = false;
        kpActionRow(1, { { 1195, 0 }, { 1195, 1 } });
        kpActionRow(2, { { 1195, 4 }, { 1195, 1 } });
        kpActionRow(3, { { 1195, 4 }, { 1195, 1 } });
        break;
    case ElLabel:
        kpGhostGroup("system", true);
        editRule = false;
        break;
    case ElText:
        kpHide({ w.TranspCheck });
        kpGhostGroup("onchange", false);
        // Types 2 and 3 leave row 3 disabled and so out of sight. The others enable it and replace
        // the label 1192/3, which the panel load gave it, by 1192/6.
        if (ttype != 2 && ttype != 3) {
            kpActionRow(3, { { 1195, 0 }, { 1195, 1 } });
            (*designerForm().ocLab)(3)->setCaption(txGetText(1192, 6));
        }
        break;
    case ElValueButton:
        kpHide({ w.TranspCheck });
        // Doing 4 keeps "onchange" ghosted and drops the edit rule. Rows 1 and 2 are still enabled
        // below, but while the group is ghosted showEventRows shows just their labels, not their
        // combos or buttons.
        if (doing != 4)
            kpGhostGroup("onchange", false);
        editRule = doing != 4;
        if (doing == 3)
            kpActionRow(1, { { 1195, 2 }, { 1195, 1 }, { 1195, 3 }, { 1195, 6 } });
        else
            kpActionRow(1, { { 1195, 5 }, { 1195, 1 } });
        kpActionRow(2, { { 1195, 4 }, { 1195, 1 } });
        break;
    case ElCombo:
    case ElFlag:
        kpHide({ w.BorderCombo, w.TranspCheck, w.AlignCombo });
        kpDisable({ w.BorderLab, w.AlignLab });
        // SysCombo(1) holds sys_unique. Disabling it does not change its position, so the common
        // store still writes the loaded position back.
        if (kind == ElFlag)
            kpDisable({ (*w.SysCombo)(1) });
        kpGhostGroup("onchange", false);
        break;
    case ElMultiLine:
        kpHide({ w.TranspCheck });
        kpGhostGroup("onchange", false);
        break;
    case ElList:
    case ElRichText:
        kpHide({ w.BorderCombo, w.TranspCheck, w.AlignCombo });
        kpDisable({ w.AlignLab });
        kpGhostGroup("onchange", false);
        break;
    case ElButton:
        kpHide({ w.BorderCombo, w.TranspCheck, w.AlignCombo });
        kpDisable({ w.BorderLab, w.AlignLab });
        kpGhostGroup("system", true);
        break;
    case ElRelationGrid:
        kpHide({ w.BorderCombo, w.TranspCheck, w.AlignCombo, w.ColPic1, w.FontButt });
        kpDisable({ w.BorderLab, w.AlignLab, w.FontLab });
        kpGhostGroup("onchange", false);
        secondColour = false;
        kpActionRow(1, { { 1195, 0 }, { 1195, 1 } });
        // Rows 2 to 4 get other choices here than elsewhere, and row 2 has four. A stored use of 3
        // is therefore valid for this row, while on a row with two items setPosition turns it into
        // 0.
        kpActionRow(2, { { 1197, 0 }, { 1195, 1 }, { 1197, 1 }, { 1197, 2 } });
        kpActionRow(3, { { 1195, 2 }, { 1195, 1 }, { 1195, 3 } });
        kpActionRow(4, { { 1196, 0 }, { 1195, 1 }, { 1196, 1 } });
        break;
    case ElActionText:
        kpGhostGroup("system", true);
        editRule = false;
        break;
    case ElShape:
        kpHide({ w.BorderCombo, w.AlignCombo });
        kpDisable({ w.AlignLab });
        kpGhostGroup("system", true);
        editRule = false;
        break;
    case ElStaticImage:
        // Hiding ColPic2 here is not enough: the panel load sets its visibility again from
        // secondColour, which is why the flag is cleared too.
        kpHide({ w.TranspCheck, w.AlignCombo, w.FontButt, w.ColPic2 });
        kpDisable({ w.AlignLab, w.FontLab });
        kpGhostGroup("system", true);
        editRule = false;
        secondColour = false;
        break;
    case ElHtml:
        kpHide({ w.TranspCheck, w.AlignCombo });
        kpDisable({ w.AlignLab, w.BorderCombo });
        for (const char* group : { "system", "onchange", "tooltiptext", "comm" })
            kpGhostGroup(group, true);
        editRule = false;
        // Row 0 holds the "visible" rule and is shown explicitly, while the cleared editRule keeps
        // row 1 hidden.
        glShowEventRow(0, true);
        break;
    default:
        break;
    }
    glShowEventRow(1, editRule);
}

// Kind 3's rows, stacked from the top of the frame in this order, the hidden ones left out.
void kpStackValueButtonRows(DesignerForm& w)
{
    // The order is the layout: a label has to stand directly before the field it describes. Rows
    // that exclude each other, such as BText(0) and FileExtCombo, can share a place because hidden
    // ones take no room.
    const std::initializer_list<QWidget*> rows = { (*w.BLab)(5), w.bEmptyText, (*w.BLab)(0), (*w.BButt)(0),
        (*w.BText)(0), w.FileExtCombo, (*w.BLab)(1), (*w.BButt)(1), (*w.BLab)(2), (*w.BButt)(2) };
    double top = 540;
    for (QWidget* row : rows) {
        auto* control = dynamic_cast<ui::Control*>(row);
        if (!control || !control->Visible())
            continue;
        control->Move(control->Left(), top);
        const bool label = dynamic_cast<ui::Label*>(row) != nullptr;
        // The gap follows a field, not a label, which keeps a label tight to its field. A label
        // 255 high at 540 puts its field at 795; a field 315 high then puts the next row at 1125.
        top += control->Height() + (label ? 0 : 15);
    }
}

// Gives display text only. The tag remains the value that is stored, so whoever changes the tag
// must set the caption again.
QString kpFolderCaption(const QString& tag)
{
    return qeFolderPath(int32_t(mathSafeVal(tag, false)), false);
}

// The three values imjpeg, imresize and imresizeto live in tags, and the store writes those tags
// back. ILab2(1) does two jobs: its tag holds imresizeto and its caption shows the summary.
void kpLoadImage(DesignerForm& w, const QString& p)
{
    w.ICombo2->setListIndex(kpNumber(p, "imsize"));
    (*w.ImFButt)(0)->setTag(ParGet(p, kpKey("imjpeg")));
    (*w.ILab2)(0)->setTag(ParGet(p, kpKey("imresize")));
    (*w.ILab2)(1)->setTag(ParGet(p, kpKey("imresizeto")));
    // Turns a tag into the item of text group 153 with that number. The summary reads the tags of
    // imjpeg and imresize through it, so both must be set before the caption is built.
    const auto choice = [](const QString& tag) { return txGetText(153, int16_t(mathSafeVal(tag, false))); };
    (*w.ILab2)(1)->setCaption(txGetText(154, 0) + QStringLiteral("\r\n") + txGetText(154, 2)
        + choice((*w.ImFButt)(0)->Tag()) + QStringLiteral(", ") + txGetText(154, 3)
        + choice((*w.ILab2)(0)->Tag()));
}

// The type t selects what shows: the format box for all but 1, the size box for 0, the formula
// controls for 2, the initdatetime check for 0, 3 and 4, and the mathexp check for 5.
void kpLoadText(DesignerForm& w, const ElementDef& el, int t)
{
    const QString& p = el.Params;
    // Fields are filled even when t hides them, because the store writes all five keys for every
    // text type. Skipping one would save what the previously shown element left in the control.
    w.TFormatText->setText(ParGet(p, kpKey("tformat")));
    (*w.TFormatButt)(1)->setVisible(t == 2);
    (*w.TLabel2)(1)->setVisible(t == 2);
    // The formula is not one of the Params keys: it is looked up by the element's id, shown as the
    // button's caption, and not written by the store here.
    if (t == 2) {
        (*w.TFormatButt)(1)->setCaption(
            neFormulaText(ieGetFormulaText(formAt(gDesignerState.propFormIndex), el.Id)));
    }
    w.TSizeText->setVisible(t == 0);
    w.TSizeText->setText(QString::number(kpWhole(p, "tsize")));
    ui::CheckBox* init = (*w.MathElDisableCheck)(1);
    init->setCaption(txGetText(137, t == 0 ? 2 : 0));
    // Beside the size box of a plain text, across the frame otherwise.
    init->setWidth(t == 0 ? 2160 : 2880);
    init->setVisible(t == 0 || t == 3 || t == 4);
    init->setValue(kpCheck(kpWhole(p, "initdatetime")));
    ui::CheckBox* exp = (*w.MathElDisableCheck)(0);
    exp->setVisible(t == 5);
    exp->setValue(kpCheck(kpWhole(p, "mathexp")));
    // Must follow the setValue above, since it reads the check box rather than the key: the size
    // can be edited only while initdatetime is on.
    w.TSizeText->setEnabled(init->Value() == 1);
    (*w.TFormatButt)(0)->setVisible(t != 1);
    (*w.TLabel2)(0)->setVisible(t != 1);
    w.TFormatText->setVisible(t != 1);
    (*w.TLabel2)(2)->setVisible(t == 2);
    (*w.TMathCombo)(0)->setVisible(t == 2);
    (*w.TFormatButt)(2)->setVisible(t == 2);
    (*w.TMathCombo)(0)->setListIndex(kpWhole(p, "mathstatic"));
    (*w.TLabel2)(1)->setCaption(txGetText(1044, int16_t(kpWhole(p, "mathstatic"))));
    (*w.TLabel2)(0)->setCaption(txGetText(1613, t == 0 ? 5 : 3));
}

// The value d decides what a button means. Doing 3 uses all three buttons, 4 the last two, 5 the
// text box, 6 the first button and 7 the file type box. Tags are set before captions because the
// captions are looked up from them.
void kpLoadValueButton(DesignerForm& w, const QString& p, int d)
{
    w.bEmptyText->setText(ParGet(p, kpKey("noval_text")));
    ui::Button* b0 = (*w.BButt)(0);
    ui::Button* b1 = (*w.BButt)(1);
    ui::Button* b2 = (*w.BButt)(2);
    // Each row's visibility is set outright, never left as the previous element had it, and all of
    // it before the stacking at the end, which skips hidden rows.
    b0->setVisible(d == 3 || d == 6);
    b1->setVisible(d == 3 || d == 4);
    b2->setVisible(d == 3 || d == 4);
    (*w.BLab)(0)->setVisible(d == 3 || d == 5 || d == 6 || d == 7);
    (*w.BLab)(1)->setVisible(d == 3 || d == 4);
    (*w.BLab)(2)->setVisible(d == 4);
    (*w.BText)(0)->setVisible(d == 5);
    w.FileExtCombo->setVisible(d == 7);
    // 3905 serves doing 7 and also the values for which the label is hidden. Doing 6 is the one
    // case that takes item 5 of its group instead of item 0.
    const int16_t lab0 = d == 3 ? 190 : d == 5 ? 191 : d == 6 ? 193 : 3905;
    const int16_t lab0Item = d == 6 ? 5 : 0;
    (*w.BLab)(0)->setCaption(txGetText(lab0, lab0Item));
    (*w.BLab)(1)->setCaption(d == 4 ? txGetText(192, 0) : txGetText(190, 2));
    if (d == 7)
        w.FileExtCombo->setText(ParGet(p, kpKey("limit_file_type")));
    if (d == 3) {
        b2->setCaption(txGetText(194, 0));
        // The store writes these tags unchanged, so a load followed by a store also tidies the
        // keys: a rel_root of "12abc" comes back as "12", and an empty one as "0".
        b0->setTag(kpPlainNumberText(ParGet(p, kpKey("rel_root"))));
        b1->setTag(kpPlainNumberText(ParGet(p, kpKey("rel_rectype"))));
        b2->setTag(kpPlainNumberText(ParGet(p, kpKey("rel_recfield"))));
        b0->setCaption(kpFolderCaption(b0->Tag()));
        // The name of the field appears on b1, although its id is in b2's tag; the lookup needs
        // that id together with the record type in b1's tag. b2 itself carries a fixed caption.
        b1->setCaption(frElementName(int32_t(val(b2->Tag())), int32_t(val(b1->Tag()))));
    }
    if (d == 4) {
        b1->setTag(ParGet(p, kpKey("rel2_rel")));
        b2->setTag(ParGet(p, kpKey("rel2_field")));
        const FormDef& form = formAt(gCurFormIndex);
        // rel2_rel is the id of a relation element, not its position, so it is looked up in the
        // form first; a negative result means no such element.
        const int16_t rel = frElementIndex(int32_t(mathSafeVal(b1->Tag(), false)), form);
        // The second test turns away a relation that was never chosen: an empty tag would still be
        // converted to a number and looked up.
        if (rel >= 0 && b1->Tag() != QString()) {
            const ElementDef& relation = form.Elements[size_t(rel)];
            b1->setCaption(relation.Name);
            const int r = kpNumber(relation.Params, "rel_rectype");
            // b0 is hidden for doing 4, so its tag is free to carry the related record type, read
            // from the relation element's own Params. The store for doing 4 does not write it.
            b0->setTag(QString::number(r));
            b2->setCaption(frElementName(int32_t(mathSafeVal(b2->Tag(), false)), r));
        } else {
            // Only the display changes when the relation cannot be found. Both tags keep the
            // stored ids, so storing the panel in this state does not lose them.
            b1->setCaption(QStringLiteral("???"));
            b2->setVisible(false);
        }
    }
    if (d == 6) {
        // Same button as rel_root in doing 3, but filled from another key; the store tells the two
        // apart by doing.
        b0->setTag(QString::number(kpNumber(p, "inputrec_roottop")));
        b0->setCaption(kpFolderCaption(b0->Tag()));
    }
    if (d == 5)
        (*w.BText)(0)->setText(kpPlainNumberText(ParGet(p, kpKey("rec_uid"))));
    // Has to stay last, after the branches that can still hide a row, such as b2 when the relation
    // is not found.
    kpStackValueButtonRows(w);
}

// Writes only the keys of the current doing, because the tags are shared: BButt(0) holds rel_root
// for 3, a record type for 4 and inputrec_roottop for 6. Writing every key each time would save
// one meaning under another's name.
void kpStoreValueButton(DesignerForm& w, QString& p)
{
    // Taken from Params, not from a control. Whoever changes doing must reload the frame before a
    // store, or the old tags land under the new doing's keys.
    const int d = kpNumber(p, "doing");
    kpWrite(p, "noval_text", w.bEmptyText->Text());
    switch (d) {
    case 3:
        kpWrite(p, "rel_root", (*w.BButt)(0)->Tag());
        kpWrite(p, "rel_rectype", (*w.BButt)(1)->Tag());
        kpWrite(p, "rel_recfield", (*w.BButt)(2)->Tag());
        break;
    case 4:
        kpWrite(p, "rel2_rel", (*w.BButt)(1)->Tag());
        kpWrite(p, "rel2_field", (*w.BButt)(2)->Tag());
        break;
    case 5:
        // Keeps just the leading number of what was typed: "12abc" is stored as "12" and an empty
        // box as "0".
        kpWrite(p, "rec_uid", kpPlainNumberText((*w.BText)(0)->Text()));
        break;
    case 6:
        kpWrite(p, "inputrec_roottop", (*w.BButt)(0)->Tag());
        break;
    case 7:
        kpWrite(p, "limit_file_type", w.FileExtCombo->Text());
        break;
    default:
        break;
    }
}

} // namespace

void edLoadKindProperties(bool& secondColour)
{
    // The panel code uses type -1 for the form itself, which has no element section to load.
    if (gDesignerState.propElementType < 0 || gDesignerState.propElementIndex < 0)
        return;
    DesignerForm& w = designerForm();
    const ElementDef& el = kpElement();
    const QString& p = el.Params;
    const int t = kpPlain(p, "ttype");
    const int d = kpPlain(p, "doing");
    // Comes before the kind's frame is filled. Missing ttype or doing keys read as 0 and matter
    // only to ElText and ElValueButton.
    kpAdjustShared(gDesignerState.propElementType, t, d, secondColour);
    // The shape's border style stands in the appearance group in place of the border list.
    (*w.GrCombo)(2)->setVisible(gDesignerState.propElementType == ElShape);

    switch (gDesignerState.propElementType) {
    case ElImage:
        kpLoadImage(w, p);
        break;
    case ElLabel:
        (*w.LText1)(1)->setText(ParGet(p, kpKey("mlinetext")));
        break;
    case ElText:
        kpLoadText(w, el, t);
        break;
    case ElValueButton:
        kpLoadValueButton(w, p, d);
        break;
    case ElCombo: {
        w.CCheck1->setValue(kpCheck(kpNumber(p, "canedit")));
        // Steers captions and the list button only; the store does not write it back. Type 2 swaps
        // the check box text and disables CEditList.
        const int c = kpWhole(p, "combo_type");
        (*w.CLab)(2)->setCaption(txGetText(5460, int16_t(c)));
        w.CCheck1->setCaption(txGetText(5467, c == 2 ? 1 : 0));
        w.CEditList->setEnabled(c != 2);
        w.cSortCombo->setListIndex(kpNumber(p, "combo_sort"));
        break;
    }
    case ElFlag:
        kpDisable({ (*w.SysCombo)(1) });
        (*w.FText)(0)->setText(ParGet(p, kpKey("tformat")));
        // The box shows the opposite of fstyle: a stored 0 gives 1 - 0 = 1, checked, and a stored
        // 1 gives 0. The store applies the same subtraction, so both places must change together.
        w.FCheck1->setValue(kpCheck(1 - kpNumber(p, "fstyle")));
        w.FCheck2->setValue(kpCheck(kpNumber(p, "boxalign")));
        break;
    case ElMultiLine:
        w.MText1->setText(ParGet(p, kpKey("tlimit")));
        w.MTextSpellCombo->setListIndex(kpNumber(p, "tspellcheck"));
        break;
    case ElList:
        w.PText1->setText(ParGet(p, kpKey("liststr")));
        w.PCheck1->setValue(kpCheck(kpNumber(p, "fstyle")));
        break;
    case ElButton:
        (*w.RBButt2)(0)->setTag(ParGet(p, kpKey("ico")));
        w.RBHideCaptionCheck->setValue(kpCheck(kpWhole(p, "hide_caption")));
        // Draws the icon from the tag, which therefore has to be set first.
        glSetButtonIcon(*(*w.RBButt2)(0), (*w.RBButt2)(0)->Tag());
        (*w.RBButt2)(2)->setTag(ParGet(p, kpKey("action")));
        break;
    case ElRelationGrid:
        (*w.BLab)(4)->setCaption(txGetText(190, 0));
        (*w.BButt)(4)->setTag(QString::number(kpNumber(p, "rel_root")));
        (*w.BButt)(4)->setCaption(kpFolderCaption((*w.BButt)(4)->Tag()));
        (*w.BButt)(3)->setCaption(txGetText(194, 0));
        // The caption below is looked up from this tag, so the tag comes first. rel_rectype is
        // read for that lookup alone and is not among the keys the store writes.
        w.RelSetLab->setTag(QString::number(kpNumber(p, "link_id")));
        w.OneWayCheck->setValue(kpCheck(kpNumber(p, "rel_oneway")));
        w.RelSetLab->setCaption(neRelSetName(formAt(gCurFormIndex).Id, kpNumber(p, "rel_rectype"),
            int16_t(mathSafeVal(w.RelSetLab->Tag(), false))));
        break;
    case ElActionText:
        (*w.RBButt2)(3)->setTag(ParGet(p, kpKey("action")));
        (*w.RBCombo)(0)->setListIndex(kpWhole(p, "at_type"));
        break;
    case ElShape:
        (*w.GrCombo)(0)->setListIndex(kpNumber(p, "gr_shape"));
        (*w.GrCombo)(1)->setListIndex(kpNumber(p, "gr_borderwidth"));
        (*w.GrCombo)(2)->setListIndex(kpNumber(p, "gr_borderstyle"));
        break;
    case ElStaticImage:
        (*w.StImButt)(0)->setTag(ParGet(p, kpKey("stim_pic")));
        break;
    case ElRichText:
        (*w.RTFCombo)(2)->setListIndex(kpWhole(p, "tspellcheck"));
        break;
    case ElHtml: {
        // Type 0 shows the box for html_text and type 1 the one for html_url. Both are filled
        // whatever the type, since the store writes both keys.
        const int type = kpWhole(p, "html_type");
        (*w.HTMLCombo)(0)->setListIndex(type);
        (*w.HTMLText)(0)->setText(ParGet(p, kpKey("html_text")));
        (*w.HTMLText)(1)->setText(ParGet(p, kpKey("html_url")));
        (*w.HTMLText)(0)->setVisible(type == 0);
        (*w.HTMLText)(1)->setVisible(type == 1);
        (*w.HTMLLab)(1)->setCaption(txGetText(6520, int16_t(type)));
        break;
    }
    default:
        break;
    }
}

void edStoreKindProperties()
{
    // Values come from the controls but the target comes from gDesignerState, so this must run
    // before the selection moves on, while the frame still shows the same element.
    if (gDesignerState.propElementType < 0 || gDesignerState.propElementIndex < 0)
        return;
    DesignerForm& w = designerForm();
    QString& p = kpElement().Params;
    switch (gDesignerState.propElementType) {
    case ElImage:
        kpWriteIndex(p, "imsize", *w.ICombo2);
        kpWrite(p, "imjpeg", (*w.ImFButt)(0)->Tag());
        kpWrite(p, "imresize", (*w.ILab2)(0)->Tag());
        kpWrite(p, "imresizeto", (*w.ILab2)(1)->Tag());
        break;
    case ElLabel:
        kpWrite(p, "mlinetext", (*w.LText1)(1)->Text());
        break;
    case ElText:
        kpWrite(p, "tformat", w.TFormatText->Text());
        kpWrite(p, "initdatetime", (*w.MathElDisableCheck)(1)->Value());
        kpWrite(p, "mathexp", (*w.MathElDisableCheck)(0)->Value());
        // Sign and fraction are dropped before storing: "-12.7" becomes 12.7, then 12.
        kpWrite(p, "tsize", cstr(std::trunc(std::fabs(mathSafeVal(w.TSizeText->Text(), false)))));
        kpWriteIndex(p, "mathstatic", *(*w.TMathCombo)(0));
        break;
    case ElValueButton:
        kpStoreValueButton(w, p);
        break;
    case ElCombo:
        kpWrite(p, "canedit", w.CCheck1->Value());
        kpWriteIndex(p, "combo_sort", *w.cSortCombo);
        break;
    case ElFlag:
        // Reverses the inversion made on loading: a checked box writes 1 - 1 = 0, an unchecked one
        // writes 1.
        kpWrite(p, "fstyle", cstr(1 - mathSafeVal(QString::number(w.FCheck1->Value()), false)));
        kpWrite(p, "boxalign", cstr(mathSafeVal(QString::number(w.FCheck2->Value()), false)));
        kpWrite(p, "tformat", (*w.FText)(0)->Text());
        break;
    case ElMultiLine:
        // The bounds are applied on storing only; the box itself keeps what was typed until the
        // next load.
        kpWrite(p, "tlimit", cstr(glClamp(w.MText1->Text(), 1, 32767)));
        kpWriteIndex(p, "tspellcheck", *w.MTextSpellCombo);
        break;
    case ElList:
        // An empty list is stored as "-" rather than as an empty value, and the next load shows
        // that dash in the box.
        kpWrite(p, "liststr", w.PText1->Text().isEmpty() ? QStringLiteral("-") : w.PText1->Text());
        kpWrite(p, "fstyle", w.PCheck1->Value());
        break;
    case ElButton:
        kpWrite(p, "ico", (*w.RBButt2)(0)->Tag());
        kpWrite(p, "action", (*w.RBButt2)(2)->Tag());
        kpWrite(p, "hide_caption", w.RBHideCaptionCheck->Value());
        break;
    case ElRelationGrid:
        kpWrite(p, "rel_root", (*w.BButt)(4)->Tag());
        kpWrite(p, "link_id", w.RelSetLab->Tag());
        kpWrite(p, "rel_oneway", w.OneWayCheck->Value());
        break;
    case ElActionText:
        kpWrite(p, "action", (*w.RBButt2)(3)->Tag());
        kpWriteIndex(p, "at_type", *(*w.RBCombo)(0));
        break;
    case ElShape:
        kpWriteIndex(p, "gr_shape", *(*w.GrCombo)(0));
        kpWriteIndex(p, "gr_borderwidth", *(*w.GrCombo)(1));
        kpWriteIndex(p, "gr_borderstyle", *(*w.GrCombo)(2));
        break;
    case ElStaticImage:
        kpWrite(p, "stim_pic", (*w.StImButt)(0)->Tag());
        break;
    case ElRichText:
        // ElMultiLine uses the same key with a different combo, so the control must match the kind
        // being stored.
        kpWriteIndex(p, "tspellcheck", *(*w.RTFCombo)(2));
        break;
    case ElHtml:
        kpWriteIndex(p, "html_type", *(*w.HTMLCombo)(0));
        kpWrite(p, "html_text", (*w.HTMLText)(0)->Text());
        kpWrite(p, "html_url", (*w.HTMLText)(1)->Text());
        break;
    default:
        break;
    }
}

} // namespace korva
