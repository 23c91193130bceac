/*
 * Fills the designer's property panel from the selected element, or from the form when no element
 * is shown, and writes the panel back. A load resets the shared controls, lets the kind or form
 * section adjust them, and only then settles the swatches, event rows and event positions, so its
 * steps cannot be reordered freely. A store writes the common fields first and the kind's keys
 * after them. The selection in gDesignerState decides the target in both directions, and its
 * panelLoading flag is set for the length of a load. Values without a field of their own are kept
 * in control tags.
 */
#include "designer/model/PanelLoad.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/FormProperties.h"
#include "designer/model/KindProperties.h"
#include "designer/model/PropertyPanel.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DialogPanels.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <array>
#include <cmath>

namespace korva {

namespace {

// Widths of the back colour swatch beside the fore colour swatch, and alone (twips).
constexpr double pairedSwatchWidth = 1555;
constexpr double singleSwatchWidth = 2775;
// Row 0 is stored as "onchange", rows 1 to 4 as "onevent1" to "onevent4".
constexpr int16_t eventRows = 5;

// The mode of each code t1 + 2 t2 + 4 t3 of the three anchor tags.
constexpr std::array<int16_t, 8> modeOfCode = { 0, 2, 6, 4, 3, 1, 5, 0 };
// Ties the table to scaleTagsOfMode: the tags written for a mode must read back as that mode. Mode
// 4 sets near and size, code 1 + 2 = 3, and entry 3 is 4. Code 7, with all three set, belongs to
// no mode and reads as 0.
static_assert(modeOfCode[5] == 1 && modeOfCode[1] == 2 && modeOfCode[4] == 3 && modeOfCode[3] == 4
    && modeOfCode[6] == 5 && modeOfCode[2] == 6 && modeOfCode[7] == 0);

// The buttons stand in threes, near, size and far: first is 0 for the horizontal three and 3 for
// the vertical.
int16_t scaleModeOfButtons(int16_t first)
{
    const DesignerForm& d = designerForm();
    return scaleModeOfTags(
        (*d.ScButt)(first)->Tag(), (*d.ScButt)(int16_t(first + 1))->Tag(), (*d.ScButt)(int16_t(first + 2))->Tag());
}

// Changes the tags only; loadElement calls edShowScaleButton for all six buttons afterwards.
void setScaleButtons(int16_t first, int16_t mode)
{
    const DesignerForm& d = designerForm();
    QString tags[3];
    scaleTagsOfMode(mode, tags[0], tags[1], tags[2]);
    for (int16_t i = 0; i < 3; ++i)
        (*d.ScButt)(int16_t(first + i))->setTag(tags[i]);
}

// A stored list position; one the list does not have (damaged data) selects its first entry.
void setPosition(ui::ComboBox& combo, int32_t position)
{
    combo.setListIndex(position >= 0 && position < combo.ListCount() ? position : 0);
}

// The whole number nearest to the absolute value of the text: event positions of "-1" (no
// position chosen when stored) read as 1.
int32_t absolutePosition(const QString& text)
{
    return int32_t(std::fabs(roundHalfEven(mathSafeVal(text, false))));
}

// Row 0 with "_rule" gives "visible_rule", row 1 gives "edit_rule".
QString ruleKey(int16_t row, const char* suffix)
{
    return (row == 0 ? QStringLiteral("visible") : QStringLiteral("edit")) + QLatin1String(suffix);
}

// The row number goes at the very end: row 3 gives "onevent3" for the action and "onevent_use3"
// for the position.
QString eventKey(int16_t row, bool use)
{
    if (row == 0)
        return use ? QStringLiteral("onchange_use") : QStringLiteral("onchange");
    return (use ? QStringLiteral("onevent_use") : QStringLiteral("onevent")) + QString::number(row);
}

// The element's sheet: row 0 of the sheet list stands for every sheet, row k + 1 for sheet k.
void loadSheetList(const FormDef& form, int32_t sheetId)
{
    grid::Grid& list = *designerForm().tabList2Element;
    tsSetupIconList(list, 1.35);
    tsAddIconListRow(list, QStringLiteral("atab"), txGetText(184, 1), QStringLiteral("tab"));
    QString current = QStringLiteral("atab");
    for (int16_t k = 0; k < form.SheetCount && size_t(k) < form.Sheets.size(); ++k) {
        // The key carries the sheet's position, not its id, and storedSheetId cuts off the four
        // letters to get it back. It therefore holds only while the sheets keep the order they had
        // when the list was filled.
        const QString key = QStringLiteral("tabi") + QString::number(k);
        tsAddIconListRow(list, key, form.Sheets[size_t(k)].Name, QStringLiteral("tab"));
        // The first sheet with the id wins. If none has it, `current` stays on the row for every
        // sheet.
        if (form.Sheets[size_t(k)].Id == sheetId && current == u"atab")
            current = key;
    }
    tsUpdateIconListRow(list, current, QStringLiteral("select"), QString());
}

// Gives 0 for the row that stands for every sheet, and also for a position the form no longer has.
// An element whose sheet id matched nothing on loading is thus stored with 0.
int32_t storedSheetId(const FormDef& form)
{
    const QString key = iconListCurrentKey(*designerForm().tabList2Element);
    if (!key.startsWith(u"tabi"))
        return 0;
    const int k = key.mid(4).toInt();
    return k >= 0 && k < form.SheetCount && size_t(k) < form.Sheets.size() ? form.Sheets[size_t(k)].Id : 0;
}

void loadElement(const ElementDef& el)
{
    DesignerForm& d = designerForm();
    d.NameTxt->setText(el.Name);
    setPosition(*d.BorderCombo, el.Border);
    // The swatches are the working copy of the colours: storeElement reads them back from the
    // BackColor of ColPic1 and ColPic2.
    glDrawColorBox(*d.ColPic1, el.BackColor, false);
    glDrawColorBox(*d.ColPic2, el.ForeColor, false);
    d.TranspCheck->setValue(el.Transparent ? 1 : 0);
    setPosition(*d.AlignCombo, el.TextAlign);
    d.FontLab->setCaption(suFontCaption(el.Font, false));
    (*d.LText1)(0)->setText(ParGet(el.Params, QStringLiteral("tip")));

    setScaleButtons(0, el.AnchorX);
    setScaleButtons(3, el.AnchorY);
    for (int16_t i = 0; i < 6; ++i)
        edShowScaleButton(i);

    loadSheetList(formAt(gDesignerState.propFormIndex), el.SheetId);

    // A position outside the list leaves the selection as it was. storeElement does not write this
    // key.
    const int32_t tabOrder = int32_t(roundHalfEven(mathSafeVal(ParGet(el.Params, QStringLiteral("tabo")), false)));
    if (tabOrder >= 0 && tabOrder < d.TabOrdList->ListCount())
        d.TabOrdList->setListIndex(tabOrder);

    // Ghosting stays on a group from one load to the next, so what the form or another kind had
    // set is cleared before the new kind makes its changes.
    edSetGroupGhosted(QStringLiteral("tooltiptext"), false);
    edSetGroupCaption(QStringLiteral("tooltiptext"), txGetText(130, 3));
    edSetGroupGhosted(QStringLiteral("rules"), false);
    edSetGroupGhosted(QStringLiteral("system"), false);

    // Only the actions are loaded here. The positions have to wait, since the kind section may
    // still change the items of the combos.
    for (int16_t i = 0; i < eventRows; ++i)
        (*d.ocButt)(i)->setTag(ParGet(el.Params, eventKey(i, false)));

    for (int16_t r = 0; r < 2; ++r) {
        setPosition(*(*d.evCombo)(r), ParGetNum(el.Params, ruleKey(r, "_i")));
        (*d.evButt)(r)->setTag(ParGet(el.Params, ruleKey(r, "_rule")));
        (*d.evCombo)(r)->setTag(ParGet(el.Params, ruleKey(r, "_groups")));
    }
    d.SetEVControls();

    (*d.RuleLab)(0)->hide();
    d.evSystemCheck->show();
    // Only a stored 1 checks the box; any other number, -1 included, leaves it off.
    d.evSystemCheck->setValue(ParGetNum(el.Params, QStringLiteral("is_system")) == 1 ? 1 : 0);
    setPosition(*(*d.SysCombo)(0), ParGetNum(el.Params, QStringLiteral("sys_mandatory")));
    setPosition(*(*d.SysCombo)(1), ParGetNum(el.Params, QStringLiteral("sys_unique")));
}

// Turns the rules group the other way from loadElement: ghosted, with RuleLab(0) shown and
// evSystemCheck hidden. The two functions must stay opposites, because either can follow the other
// on the same controls.
void loadForm()
{
    DesignerForm& d = designerForm();
    if (d.TabOrdList->ListCount() > 0)
        d.TabOrdList->setListIndex(0);
    edSetGroupGhosted(QStringLiteral("rules"), true);
    (*d.RuleLab)(0)->show();
    d.evSystemCheck->hide();
    d.edFillSheetList();
}

// What every object starts from before its kind or form section adjusts the shared controls.
// The second colour swatch shows unless the section clears `secondColour`.
void resetSharedControls(bool& secondColour)
{
    // Brings back what the previous kind hid or disabled. Any shared control that a kind takes
    // away needs its counterpart here, or the next element would be shown without it.
    DesignerForm& d = designerForm();
    d.ColLab->setCaption(txGetText(170, 0));
    for (QWidget* shown : std::initializer_list<QWidget*> { d.BorderCombo, d.ColPic1, d.TranspCheck, d.AlignCombo, d.FontButt })
        shown->show();
    for (QWidget* enabled : std::initializer_list<QWidget*> { d.BorderLab, d.ColLab, d.AlignLab, d.FontLab, d.NameTxt })
        enabled->setEnabled(true);
    secondColour = true;
    // Starts hidden and is switched back on by kpAdjustShared for the kinds that have an edit
    // rule.
    glShowEventRow(1, false);
    (*d.GrCombo)(2)->hide();
    d.FormGrPic->hide();
    (*d.SysCombo)(0)->setEnabled(true);
    (*d.SysCombo)(1)->setEnabled(true);
}

void showEventRows()
{
    DesignerForm& d = designerForm();
    // One group governs all five rows. While it is ghosted, label 100 shows and the combos and
    // buttons are hidden, but enabled rows keep their labels. Rows a kind did not enable vanish
    // altogether.
    const bool ghosted = edGroupGhosted(QStringLiteral("onchange"));
    (*d.ocLab)(100)->setVisible(ghosted);
    for (int16_t i = 0; i < eventRows; ++i) {
        ui::ComboBox* combo = (*d.ocCombo)(i);
        (*d.ocButt)(i)->setEnabled(!ghosted && combo->ListIndex() == 1);
        combo->setVisible(!ghosted && combo->isEnabled());
        (*d.ocLab)(i)->setVisible(combo->isEnabled());
        (*d.ocButt)(i)->setVisible(!ghosted && combo->isEnabled());
    }
}

void storeElement(FormDef& form, ElementDef& el)
{
    const DesignerForm& d = designerForm();
    // A name that is not acceptable is passed over without a message and the old one stays;
    // telling the user is left to edCommitTypedName.
    if (edElementNameAcceptable(d.NameTxt->Text()))
        el.Name = d.NameTxt->Text();
    // -1 means that nothing is selected, and the element then keeps the border it had.
    if (d.BorderCombo->ListIndex() >= 0)
        el.Border = int16_t(d.BorderCombo->ListIndex());
    el.BackColor = d.ColPic1->BackColor();
    el.ForeColor = d.ColPic2->BackColor();
    // True is stored as -1; loading accepts any value other than 0 as true.
    el.Transparent = d.TranspCheck->Value() != 0 ? -1 : 0;
    if (d.AlignCombo->ListIndex() >= 0)
        el.TextAlign = int16_t(d.AlignCombo->ListIndex());
    el.AnchorX = edReadHScaleMode();
    el.AnchorY = edReadVScaleMode();

    QString& par = el.Params;
    ParSet(par, QStringLiteral("tip"), (*d.LText1)(0)->Text());
    el.SheetId = storedSheetId(form);
    ParSet(par, QStringLiteral("onchange"), (*d.ocButt)(0)->Tag());
    ParSet(par, QStringLiteral("is_system"), QString::number(d.evSystemCheck->Value()));
    ParSet(par, QStringLiteral("sys_mandatory"), QString::number((*d.SysCombo)(0)->ListIndex()));
    ParSet(par, QStringLiteral("sys_unique"), QString::number((*d.SysCombo)(1)->ListIndex()));
    ParSet(par, QStringLiteral("onchange_use"), QString::number((*d.ocCombo)(0)->ListIndex()));
    // Row 0 is written separately above. A combo without a selection stores "-1", which the next
    // load reads as position 1.
    for (int16_t n = 1; n < eventRows; ++n) {
        ParSet(par, eventKey(n, false), (*d.ocButt)(n)->Tag());
        ParSet(par, eventKey(n, true), QString::number((*d.ocCombo)(n)->ListIndex()));
    }
    // Without a selection these also store "-1", but here the next load goes through setPosition
    // alone, which turns it into 0.
    for (int16_t r = 0; r < 2; ++r) {
        ParSet(par, ruleKey(r, "_i"), QString::number((*d.evCombo)(r)->ListIndex()));
        ParSet(par, ruleKey(r, "_rule"), (*d.evButt)(r)->Tag());
        ParSet(par, ruleKey(r, "_groups"), (*d.evCombo)(r)->Tag());
    }
}

// Guards every indexing of the shown element. It is false for the form itself, for no selection,
// and for indexes left over from a form or element that is gone.
bool showsElement()
{
    if (gDesignerState.propElementType < 0 || gDesignerState.propFormIndex < 0
        || gDesignerState.propFormIndex >= gDatabase.head.FormCount)
        return false;
    const FormDef& form = formAt(gDesignerState.propFormIndex);
    // ElementCount and the size of Elements are separate numbers, so the index has to lie below
    // both.
    return gDesignerState.propElementIndex >= 0 && gDesignerState.propElementIndex < form.ElementCount
        && size_t(gDesignerState.propElementIndex) < form.Elements.size();
}

} // namespace

void edLoadPropertyPanel()
{
    DesignerForm& d = designerForm();
    // Lets code that checks the flag tell these changes from the user's. The old value returns on
    // leaving the function, so a load started inside another one does not clear the flag too
    // early.
    const QScopedValueRollback loading(gDesignerState.panelLoading, true);

    // The starting point the kinds build on: group ghosted, two basic items in each combo, row 0
    // enabled alone. kpActionRow depends on exactly these two items being there.
    edSetGroupGhosted(QStringLiteral("onchange"), true);
    for (int16_t i = 0; i < eventRows; ++i) {
        ui::ComboBox* combo = (*d.ocCombo)(i);
        combo->Clear();
        combo->AddItem(txGetText(1195, 0));
        combo->AddItem(txGetText(1195, 1));
        combo->setEnabled(i == 0);
    }
    (*d.ocLab)(0)->setCaption(txGetText(1190, 2));
    // Row 4 takes item 7, while 1 to 3 take the item of their own number; item 6 is the other
    // caption that ElText can give row 3.
    for (int16_t i = 1; i < eventRows; ++i)
        (*d.ocLab)(i)->setCaption(txGetText(1192, i == 4 ? 7 : i));
    edSetGroupGhosted(QStringLiteral("comm"), false);

    const bool element = showsElement();
    if (element)
        loadElement(formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)]);
    else
        loadForm();

    glPlaceSelectionHandles();

    d.tabList2Element->setVisible(element);
    (*d.ScFrameHelp)(2)->setVisible(element);
    (*d.PosLab)(0)->setVisible(element);
    (*d.PosLab)(1)->setVisible(!element);
    (*d.posCombo)(1)->setVisible(!element);
    (*d.EditHelpPic)(0)->setVisible(!element);

    bool secondColour = true;
    // Must come before the kind or form section. Run after it, the reset would show again what the
    // section has just hidden.
    resetSharedControls(secondColour);
    if (element)
        edLoadKindProperties(secondColour);
    else if (gDesignerState.propElementType == -1)
        edLoadFormProperties(secondColour);

    edUpdateElementMenus();
    // Decided here, after the section has run. With one swatch, the first takes the full 2775
    // instead of 1555.
    d.ColPic2->setVisible(secondColour);
    d.ColPic1->setWidth(secondColour ? pairedSwatchWidth : singleSwatchWidth);
    // The same colour is drawn again because the width may just have changed.
    glDrawColorBox(*d.ColPic1, d.ColPic1->BackColor(), false);
    showEventRows();
    // With the group ghosted, LLab1(2) takes the place of the tip's label and text box.
    const bool noTip = edGroupGhosted(QStringLiteral("tooltiptext"));
    (*d.LText1)(0)->setVisible(!noTip);
    (*d.LLab1)(0)->setVisible(!noTip);
    (*d.LLab1)(2)->setVisible(noTip);

    // Comes after the kind section because setPosition turns a position beyond the list into 0. A
    // use of 3 in row 2 of a relation grid would be lost while the combo still had its two basic
    // items.
    if (element) {
        const QString& par
            = formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)].Params;
        for (int16_t i = 0; i < eventRows; ++i)
            setPosition(*(*d.ocCombo)(i), absolutePosition(ParGet(par, eventKey(i, true))));
    }
    edShowPropertyGroup();
}

void edStorePropertyPanel()
{
    // Type -1 is the form, which has its own store. For an element the stricter showsElement test
    // applies, so a selection that no longer fits writes nothing.
    if (gDesignerState.propElementType == -1) {
        if (gDesignerState.propFormIndex >= 0 && gDesignerState.propFormIndex < gDatabase.head.FormCount)
            edStoreFormProperties();
        return;
    }
    if (!showsElement())
        return;
    FormDef& form = formAt(gDesignerState.propFormIndex);
    storeElement(form, form.Elements[size_t(gDesignerState.propElementIndex)]);
    edStoreKindProperties();
}

int16_t scaleModeOfTags(const QString& nearTag, const QString& sizeTag, const QString& farTag)
{
    const auto tag = [](const QString& text) { return roundHalfEven(mathSafeVal(text, false)); };
    // Tags "1", "0", "1" give 1 + 4 = 5, and entry 5 is mode 1. The absolute value makes tags of
    // -1 count the same: -1 and -4 also lead to 5. A code of 8 or more, or one with a fraction,
    // falls back to 0.
    const double code = std::fabs(tag(nearTag) + 2 * tag(sizeTag) + 4 * tag(farTag));
    return code < double(modeOfCode.size()) && code == std::floor(code) ? modeOfCode[size_t(code)] : 0;
}

// The inverse of scaleModeOfTags for modes 1 to 6. Mode 5, for example, sets size and far, code 2
// + 4 = 6. Mode 0 and any unknown mode set all three tags to "0".
void scaleTagsOfMode(int16_t mode, QString& nearTag, QString& sizeTag, QString& farTag)
{
    const auto tag = [](bool fixed) { return fixed ? QStringLiteral("1") : QStringLiteral("0"); };
    nearTag = tag(mode == 1 || mode == 2 || mode == 4);
    sizeTag = tag(mode == 4 || mode == 5 || mode == 6);
    farTag = tag(mode == 1 || mode == 3 || mode == 5);
}

int16_t edReadHScaleMode() { return scaleModeOfButtons(0); }

int16_t edReadVScaleMode() { return scaleModeOfButtons(3); }

// A row owns two neighbouring labels: row 0 has evLab 0 and 1, row 1 has 2 and 3.
void glShowEventRow(int16_t row, bool visible)
{
    const DesignerForm& d = designerForm();
    (*d.evButt)(row)->setVisible(visible);
    (*d.evCombo)(row)->setVisible(visible);
    (*d.evLab)(int16_t(2 * row))->setVisible(visible);
    (*d.evLab)(int16_t(2 * row + 1))->setVisible(visible);
}

// The groups are listed in two controls and both must be kept in step. edGroupGhosted asks
// ElPropList alone, so a change made only in ElPropList2 would go unnoticed.
void edSetGroupGhosted(const QString& key, bool ghosted)
{
    DesignerForm& d = designerForm();
    if (QTreeWidgetItem* item = d.ElPropList->Item(key))
        d.ElPropList->setGhosted(item, ghosted);
    tsUpdateIconListRow(*d.ElPropList2, key, QStringLiteral("ghosted"), ghosted ? QStringLiteral("-1") : QStringLiteral("0"));
}

// A key that is not in the list counts as not ghosted.
bool edGroupGhosted(const QString& key)
{
    const QTreeWidgetItem* item = designerForm().ElPropList->Item(key);
    return item && ui::ListView::Ghosted(item);
}

void edSetGroupCaption(const QString& key, const QString& caption)
{
    DesignerForm& d = designerForm();
    if (QTreeWidgetItem* item = d.ElPropList->Item(key))
        item->setText(0, caption);
    tsUpdateIconListRow(*d.ElPropList2, key, QStringLiteral("text"), caption);
}

// Refuses "::" anywhere in the name and control characters such as tabs or line breaks. An empty
// name passes.
bool edElementNameAcceptable(const QString& name)
{
    if (name.contains(QStringLiteral("::")))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Only deals with refusal: an acceptable name is left in the box for storeElement to save, and a
// refused one is replaced by the stored name.
void edCommitTypedName()
{
    if (gDesignerState.propElementType == -1) {
        edCommitFormName();
        return;
    }
    if (!showsElement())
        return;
    DesignerForm& d = designerForm();
    const QString typed = d.NameTxt->Text();
    if (edElementNameAcceptable(typed))
        return;
    const QString stored
        = formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)].Name;
    {
        // The braces end the flag's life before the message box opens, so panelLoading covers just
        // the restoring of the text.
        const QScopedValueRollback loading(gDesignerState.panelLoading, true);
        d.NameTxt->setText(stored);
    }
    // The rejected text was copied before the box was reset, so the message can still quote it.
    suMsgBox(glFillPlaceholder(txGetText(2676, 0), typed), MsgBoxExclamation);
}

} // namespace korva
