// The wizard's report-style pages (mode 3): an empty report style for a record type, or one built
// from a template of the templates database as a table or as forms, with the fields, grouping,
// totals and columns the user chooses. Finish builds it (ReportStyleBuild) and can open the
// report-style designer on it.
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/WizardLaunch.h"
#include "exchange/SourceDatabase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/ReportModel.h"
#include "wizard/ReportStyleBuild.h"
#include "wizard/WizardForm.h"

namespace korva {

namespace {

// Places inside the pages (twips), below the step caption.
constexpr double stylePageLeft = 120;
constexpr double stylePageWidth = 5055;
constexpr double styleLabelHeight = 225;
constexpr double styleBoxHeight = 315;
constexpr double styleOptionHeight = 300;
constexpr double styleGroupTop = 480;
constexpr double styleGroupHeight = 1500;
constexpr double styleListTop = 1380;
constexpr double styleListWidth = 4455;
constexpr double styleListHeight = 2235;
// Vertical sums use this size plus a gap of 60, so the second move button starts at 1380 + 435 =
// 1815, level with the list beside it.
constexpr double moveButtonSize = 375;

// These values index the tmpOpt option buttons, and createReportStylePages also computes each
// button's row from them: 1080 for tmpTable, 1080 + 360 = 1440 for tmpForms.
constexpr int16_t tmpTable = 0;
constexpr int16_t tmpForms = 1;
// Indexes into tmpCheck. The first two boxes sit in the table group and the last one in the forms
// group, which is why tmpCheck_Click can tell them apart by index alone.
enum TemplateCheck : int16_t {
    TemplateSubtotalCheck = 0,
    TemplateTotalsCheck = 1,
    TemplateNoMarginCheck = 2
};
// Indexes into tmpLab, whose members are spread over the kind, template and last pages.
enum TemplateLabel : int16_t {
    EmptyFormLab = 0,
    TemplateLab = 1,
    NameLab = 2,
    GroupLab3 = 3,
    KindLab = 4,
    ColumnsLab = 5
};
// reportStyleNext jumps to this step for an empty style and reportStyleBack recognises the way
// back by lastStep - 1, so a page added or removed must change it.
constexpr int16_t lastStep = 4;
// A wizard carrying this Tag offers the TmpEditCheck box, and only then can finishing open the
// designer.
const QString noteditorTag = QStringLiteral("noteditor");

// Mnemonics are off so that an ampersand in a caption is shown as a character instead of
// underlining the next one.
ui::Label* stylePageLabel(
    ui::ControlArray<ui::Label>& labels, int16_t index, QWidget* page, double left, double top, double width)
{
    ui::Label* label = ui::placeMember(labels, index, page, left, top, width, styleLabelHeight);
    label->setBackStyle(0);
    label->setUseMnemonic(false);
    return label;
}

// Returns the box it was given, so that a placement call can be wrapped in it.
ui::PictureBox* plainBox(ui::PictureBox* box)
{
    box->setBorderStyle(0);
    box->setBackColor(WizardForm::pageColor);
    return box;
}

} // namespace

// Creates the controls and then connects their handlers. It must run before setupReportStylePages,
// which captions and fills these controls.
void WizardForm::createReportStylePages()
{
    // Step 1: the kind of template.
    ui::PictureBox* kindPage = tmpFrame(2);
    stylePageLabel(tmpLab, KindLab, kindPage, 240, 600, 4815);
    for (int16_t i : { tmpTable, tmpForms }) {
        ui::OptionButton* option
            = ui::placeMember(tmpOpt, i, kindPage, 480, 1080 + 360 * i, 4575, styleOptionHeight);
        option->setBackColor(pageColor);
    }

    // Step 2: the record type and its fields.
    stylePageLabel(FFLab, 0, FormFieldsFrame, stylePageLeft, 480, stylePageWidth);
    FFCombo = ui::placeControl<ui::ComboBox>(
        FormFieldsFrame, "FFCombo", stylePageLeft, 720, 3375, styleBoxHeight);
    FFCombo->setStyle(2);
    stylePageLabel(FFLab, 1, FormFieldsFrame, stylePageLeft, 1140, stylePageWidth);
    FFList = ui::placeControl<ui::ListBox>(
        FormFieldsFrame, "FFList", stylePageLeft, styleListTop, styleListWidth, styleListHeight);
    FFList->setStyle(1);
    for (int16_t i : { int16_t(0), int16_t(1) }) {
        ui::Button* move = ui::placeMember(FFButt, i, FormFieldsFrame, stylePageLeft + styleListWidth + 120,
            styleListTop + i * (moveButtonSize + 60), moveButtonSize, moveButtonSize);
        move->setCaption(i == 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
    }

    // Step 3: the template and its preview.
    ui::PictureBox* templatePage = tmpFrame(0);
    stylePageLabel(tmpLab, TemplateLab, templatePage, stylePageLeft, 480, stylePageWidth);
    tmpSelCombo = ui::placeControl<ui::ComboBox>(
        templatePage, "tmpSelCombo", stylePageLeft, 720, stylePageWidth, styleBoxHeight);
    tmpSelCombo->setStyle(2);
    TmpBackPic = plainBox(ui::placeControl<ui::PictureBox>(
        templatePage, "TmpBackPic", stylePageLeft, 1140, stylePageWidth, 2415));
    // plainBox has just set the border style to 0, so this has to come after it to have an effect.
    TmpBackPic->setBorderStyle(1);
    // Member 0 only moves along, hidden. The preview is drawn in member 1, placed on the next line
    // and filled by tmpSelCombo_Click.
    tmpViewPic(0)->setParent(TmpBackPic);
    tmpViewPic(0)->hide();
    plainBox(ui::placeMember(tmpViewPic, 1, TmpBackPic, 60, 60, stylePageWidth - 150, 2280));

    // Step 4: grouping and totals (tables), columns (forms), the name, the record type of an
    // empty style and the designer choice.
    ui::PictureBox* morePage = tmpFrame(1);
    // Both group boxes get the same place on the page. showEmptyStyleChoice keeps at most one of
    // them visible.
    for (int16_t i : { int16_t(0), int16_t(1) })
        plainBox(ui::placeMember(
            tmpWizMorePic, i, morePage, stylePageLeft, styleGroupTop, stylePageWidth, styleGroupHeight));
    ui::PictureBox* tableGroup = tmpWizMorePic(0);
    // Positions from here on are relative to the group box and not to the page, hence the zeros.
    stylePageLabel(tmpLab, GroupLab3, tableGroup, 0, 0, stylePageWidth);
    tmpGroupCombo = ui::placeControl<ui::ComboBox>(tableGroup, "tmpGroupCombo", 0, 240, 2775, styleBoxHeight);
    tmpGroupCombo->setStyle(2);
    ui::placeMember(tmpCheck, TemplateSubtotalCheck, tableGroup, 0, 700, 2775, styleOptionHeight);
    tmpSubTotalCombo
        = ui::placeControl<ui::ComboBox>(tableGroup, "tmpSubTotalCombo", 2880, 690, 2175, styleBoxHeight);
    tmpSubTotalCombo->setStyle(2);
    ui::placeMember(tmpCheck, TemplateTotalsCheck, tableGroup, 0, 1100, stylePageWidth, styleOptionHeight);
    ui::PictureBox* formsGroup = tmpWizMorePic(1);
    stylePageLabel(tmpLab, ColumnsLab, formsGroup, 0, 0, stylePageWidth);
    tmpColCombo = ui::placeControl<ui::ComboBox>(formsGroup, "tmpColCombo", 0, 240, 1215, styleBoxHeight);
    tmpColCombo->setStyle(2);
    // The order matters: finishReportStylePages takes the number of columns from the position in
    // this list, not from the text.
    for (const char* columns : { "1", "2", "3" })
        tmpColCombo->AddItem(QString::fromLatin1(columns));
    ui::placeMember(tmpCheck, TemplateNoMarginCheck, formsGroup, 0, 700, stylePageWidth, styleOptionHeight);
    for (ui::CheckBox* check : tmpCheck.members())
        check->setBackColor(pageColor);
    // This label and its list start at the same height as the two group boxes, so they may only be
    // visible while both boxes are hidden.
    stylePageLabel(tmpLab, EmptyFormLab, morePage, stylePageLeft, styleGroupTop, stylePageWidth);
    tmpFCombo = ui::placeControl<ui::ComboBox>(
        morePage, "tmpFCombo", stylePageLeft, styleGroupTop + 240, 3375, styleBoxHeight);
    tmpFCombo->setStyle(2);
    // The group boxes end at 480 + 1500 = 1980, so the name at 2100 stays clear of them and is
    // used by both an empty and a template style.
    stylePageLabel(tmpLab, NameLab, morePage, stylePageLeft, 2100, stylePageWidth);
    tmpNamText = ui::placeControl<ui::TextBox>(
        morePage, "tmpNamText", stylePageLeft, 2340, stylePageWidth, styleBoxHeight);
    TmpEditCheck = ui::placeControl<ui::CheckBox>(
        morePage, "TmpEditCheck", stylePageLeft, 2820, stylePageWidth, styleOptionHeight);
    TmpEditCheck->setBackColor(pageColor);

    // The defaults are set before any handler is connected, so they do not run tmpOpt_Click while
    // the pages are still being put together.
    tmpOpt(tmpTable)->setValue(true);
    tmpColCombo->setListIndex(0);

    tmpOpt.on(&ui::OptionButton::Click, this, &WizardForm::tmpOpt_Click);
    ui::on(tmpSelCombo, &ui::ComboBox::Click, this, &WizardForm::tmpSelCombo_Click);
    ui::on(FFCombo, &ui::ComboBox::Click, this, &WizardForm::FFCombo_Click);
    FFButt.on(&ui::Button::Click, this, &WizardForm::FFButt_Click);
    ui::on(tmpGroupCombo, &ui::ComboBox::Click, this, &WizardForm::tmpGroupCombo_Click);
    tmpCheck.on(&ui::CheckBox::Click, this, &WizardForm::tmpCheck_Click);
}

// Fills the pages in order of dependence: captions first, then the record types, whose choice
// fills the field lists, and the templates last.
void WizardForm::setupReportStylePages()
{
    // The suggested name is a language text followed by the present number of styles: with 7
    // styles it ends in "7".
    tmpNamText->setText(txGetText(12, 2) + QLatin1Char(' ') + QString::number(gDatabase.reportStyleCount));
    UseWizOpt(0)->setCaption(txGetText(1950, 1));
    UseWizOpt(1)->setCaption(txGetText(1950, 2));
    FFLab(0)->setCaption(txGetText(1950, 0));
    tmpLab(KindLab)->setCaption(txGetText(1580, 0));
    tmpOpt(tmpTable)->setCaption(txGetText(1580, 1));
    tmpOpt(tmpForms)->setCaption(txGetText(1580, 2));
    tmpLab(TemplateLab)->setCaption(txGetText(1951, 0));
    tmpLab(GroupLab3)->setCaption(txGetText(1575, 0));
    tmpCheck(TemplateSubtotalCheck)->setCaption(txGetText(1575, 1));
    tmpCheck(TemplateTotalsCheck)->setCaption(txGetText(1575, 2));
    tmpLab(ColumnsLab)->setCaption(txGetText(1582, 0));
    tmpCheck(TemplateNoMarginCheck)->setCaption(txGetText(1582, 1));
    tmpLab(NameLab)->setCaption(txGetText(1951, 1));
    tmpLab(EmptyFormLab)->setCaption(txGetText(1951, 3));
    TmpEditCheck->setCaption(txGetText(1951, 2));
    const QString move = txGetText(100, 2) + txGetText(104, 2);
    FFButt(0)->setToolTip(move + txGetText(102, 0));
    FFButt(1)->setToolTip(move + txGetText(102, 1));

    // A record type id in the Tag of WizPic fixes the record type and locks FFCombo. With an empty
    // Tag the first record type is preselected and the user may change it.
    const QString input = WizPic->Tag();
    const bool fixed = !input.isEmpty();
    const int32_t formId = fixed ? int32_t(mathSafeVal(input, true)) : formIdAt(0);
    glFillFormsCombo(*tmpFCombo, formId, false);
    glFillFormsCombo(*FFCombo, formId, false);
    FFCombo->setEnabled(!fixed);

    // The box is cleared even when it stays hidden, so an earlier tick cannot carry over.
    TmpEditCheck->setValue(0);
    TmpEditCheck->setVisible(Tag() == noteditorTag);

    // Choosing the record type filled the field lists; with none chosen they are emptied here.
    if (FFCombo->ListIndex() < 0)
        FFCombo_Click();
    // The table option was preselected before its Click handler was connected, so the list has to
    // be filled explicitly.
    fillReportTemplates();
}

// An empty style needs just its record type on the last page. Otherwise the box of the chosen kind
// is shown: grouping and totals for a table, columns and margin for forms.
void WizardForm::showEmptyStyleChoice()
{
    const bool empty = UseWizOpt(0)->Value();
    tmpLab(EmptyFormLab)->setVisible(empty);
    tmpFCombo->setVisible(empty);
    tmpWizMorePic(0)->setVisible(!empty && tmpOpt(tmpTable)->Value());
    tmpWizMorePic(1)->setVisible(!empty && tmpOpt(tmpForms)->Value());
}

// While the templates database is open, gDatabase is read as that database, so the loop must stay
// between ieSourceDbOpen and ieSourceDbClose, and no path may leave it without closing.
void WizardForm::fillReportTemplates()
{
    tmpSelCombo->Clear();
    // If the database cannot be opened the list stays empty, and finishReportStylePages later
    // stops because no template is chosen.
    if (!ieSourceDbOpen(reportTemplatesPath()))
        return;
    const QString kind = tmpOpt(tmpForms)->Value() ? QStringLiteral("FORM") : QStringLiteral("TABL");
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i) {
        const ReportStyle& style = gDatabase.reportStyles[size_t(i)];
        if (!style.Name.startsWith(kind))
            continue;
        // A template's name starts with its four-letter kind and one separating character, which
        // are cut off: "TABL Simple" is listed as "Simple".
        tmpSelCombo->AddItem(style.Name.mid(5));
        tmpSelCombo->setItemData(tmpSelCombo->NewIndex(), style.Id);
    }
    // Closed before the first entry is chosen, since the preview needs nothing but the id kept in
    // the entry.
    ieSourceDbClose();
    if (tmpSelCombo->ListCount() > 0)
        tmpSelCombo->setListIndex(0);
}

// Table and forms templates are listed separately, so a change of kind rebuilds the list and drops
// the earlier choice.
void WizardForm::tmpOpt_Click(int16_t)
{
    if (WizMode == wizardReportStylePage)
        fillReportTemplates();
}

void WizardForm::tmpSelCombo_Click()
{
    const int chosen = tmpSelCombo->ListIndex();
    if (chosen < 0)
        return;
    // Previews are image files named after the template's id: id 12 loads rs12.gif.
    const QString path = gProgram.appPath + QStringLiteral("icons/rstemplates/rs")
        + QString::number(tmpSelCombo->ItemData(chosen)) + QStringLiteral(".gif");
    const QImage preview = ui::LoadPicture(path).picture;
    if (!preview.isNull())
        tmpViewPic(1)->setPicture(preview);
}

// Rebuilds everything that depends on the record type: the field list, the group list and the
// subtotal list. setupReportStylePages also calls it directly with nothing chosen, and the id -1
// then stands for no record type.
void WizardForm::FFCombo_Click()
{
    const int chosen = FFCombo->ListIndex();
    const int32_t formId = chosen >= 0 ? FFCombo->ItemData(chosen) : -1;
    FFList->Clear();
    glFillFieldsCombo(*FFList, formId, true, false, -1, false, false);
    FFList->setListIndex(-1);
    if (WizMode == wizardReportStylePage) {
        tmpGroupCombo->Clear();
        // The entry without text carries 0, which ReportStyleChoices reads as no grouping.
        tmpGroupCombo->AddItem(QString());
        tmpGroupCombo->setItemData(0, 0);
        for (int i = 0; i < FFList->ListCount(); ++i) {
            // Each field is inserted at its own index, which pushes the blank entry down. With
            // three fields they take 0 to 2 and the blank ends at 3, so index i matches FFList
            // while filling.
            tmpGroupCombo->AddItem(FFList->List(i), i);
            tmpGroupCombo->setItemData(i, FFList->ItemData(i));
        }
    }
    // No group is chosen now, so no subtotal either.
    tmpCheck(TemplateSubtotalCheck)->setEnabled(false);
    tmpSubTotalCombo->Clear();
    glFillFieldsCombo(*tmpSubTotalCombo, formId, true, false, -1, true, false);
    if (tmpSubTotalCombo->ListCount() > 0)
        tmpSubTotalCombo->setListIndex(0);
    // With no group chosen updateSubtotalChoice leaves the box's enabled state alone, so it stays
    // disabled as set above and any tick is removed.
    updateSubtotalChoice();
}

// Swaps the highlighted field with its neighbour. The order made here is the order in which
// finishReportStylePages collects the fields; the group list keeps its own order.
void WizardForm::FFButt_Click(int16_t Index)
{
    const int step = Index == 0 ? -1 : 1;
    const int current = FFList->ListIndex();
    const int other = current + step;
    // Nothing highlighted, or a move past either end, changes nothing. The first entry moved up
    // would go to 0 - 1 = -1.
    if (current < 0 || other < 0 || other >= FFList->ListCount()) {
        ui::Beep();
        return;
    }
    // An entry consists of text, field id and mark. All three are saved before being overwritten
    // and must travel together, or a mark would end up on another field.
    const QString text = FFList->List(current);
    const int32_t data = FFList->ItemData(current);
    const bool marked = FFList->Selected(current);
    FFList->setList(current, FFList->List(other));
    FFList->setItemData(current, FFList->ItemData(other));
    FFList->setSelected(current, FFList->Selected(other));
    FFList->setList(other, text);
    FFList->setItemData(other, data);
    FFList->setSelected(other, marked);
    // The highlight follows the moved entry, so repeated clicks carry the same field further.
    FFList->setListIndex(other);
}

// Keeps one rule: the subtotal box is usable only with a real group and at least one field to sum,
// and the field list only while that box is usable and ticked.
void WizardForm::updateSubtotalChoice()
{
    ui::CheckBox* subtotal = tmpCheck(TemplateSubtotalCheck);
    const int group = tmpGroupCombo->ListIndex();
    if (group >= 0)
        subtotal->setEnabled(tmpGroupCombo->ItemData(group) > 0 && tmpSubTotalCombo->ListCount() > 0);
    tmpSubTotalCombo->setEnabled(subtotal->Value() == 1 && subtotal->isEnabled());
    // A disabled box must not stay ticked, because finishReportStylePages reads its value without
    // looking at its state. Should this raise Click, the nested call finds 0 and ends there.
    if (!subtotal->isEnabled() && subtotal->Value() != 0)
        subtotal->setValue(0);
}

void WizardForm::tmpGroupCombo_Click()
{
    updateSubtotalChoice();
}

// The margin box belongs to forms and has no bearing on subtotals.
void WizardForm::tmpCheck_Click(int16_t Index)
{
    if (Index != TemplateNoMarginCheck)
        updateSubtotalChoice();
}

// StepNow already holds the step being entered, so 3 means the user is leaving the fields page.
// False means that no field was marked.
bool WizardForm::reportStyleNext()
{
    // The caption depends on the kind chosen one page earlier, so it is set again on every step
    // forward.
    FFLab(1)->setCaption(txGetText(1952, tmpOpt(tmpForms)->Value() ? 1 : 0));
    if (StepNow == 3) {
        bool marked = false;
        for (int i = 0; i < FFList->ListCount() && !marked; ++i)
            marked = FFList->Selected(i);
        if (!marked) {
            suMsgBox(txGetText(506, 1), MsgBoxOkOnly | MsgBoxInformation);
            return false;
        }
    }
    // An empty style needs no kind, fields or template, so entering step 1 turns into entering the
    // last one.
    if (StepNow == 1 && UseWizOpt(0)->Value())
        StepNow = lastStep;
    showEmptyStyleChoice();
    return true;
}

// The mirror of the jump in reportStyleNext: going back from step 4 arrives at 3, and for an empty
// style continues to 0.
void WizardForm::reportStyleBack()
{
    if (StepNow == lastStep - 1 && UseWizOpt(0)->Value())
        StepNow = 0;
}

// Gathers the choices, has the style built and closes the wizard. Each early return leaves it open
// with the user's input intact.
void WizardForm::finishReportStylePages()
{
    ReportStyleChoices choices;
    choices.emptyStyle = UseWizOpt(0)->Value();
    choices.formsKind = tmpOpt(tmpForms)->Value();
    choices.name = tmpNamText->Text();
    // Each way through the wizard has its own record type list, and only the one the user was
    // shown counts.
    const ui::ComboBox& forms = choices.emptyStyle ? *tmpFCombo : *FFCombo;
    if (forms.ListIndex() < 0) {
        suMsgBox(txGetText(1951, 5), MsgBoxExclamation);
        return;
    }
    choices.formId = forms.ItemData(forms.ListIndex());
    // For an empty style the members below keep the defaults of ReportStyleChoices.
    if (!choices.emptyStyle) {
        if (tmpSelCombo->ListIndex() < 0) {
            suMsgBox(txGetText(1951, 4), MsgBoxExclamation);
            return;
        }
        choices.templateId = tmpSelCombo->ItemData(tmpSelCombo->ListIndex());
        for (int i = 0; i < FFList->ListCount(); ++i) {
            if (FFList->Selected(i))
                choices.fields.push_back({ FFList->ItemData(i), FFList->List(i) });
        }
        // No choice and the blank group entry both give 0, the value ReportStyleChoices uses for
        // none.
        const auto chosenData = [](const ui::ComboBox& list) {
            return list.ListIndex() >= 0 ? list.ItemData(list.ListIndex()) : 0;
        };
        choices.groupField = chosenData(*tmpGroupCombo);
        // The list has its first field preselected, so an id may arrive here without a subtotal
        // being wanted. The flag on the next line decides.
        choices.subtotalField = chosenData(*tmpSubTotalCombo);
        choices.subtotal = tmpCheck(TemplateSubtotalCheck)->Value() == 1;
        choices.totals = tmpCheck(TemplateTotalsCheck)->Value() == 1;
        // The entries are 1, 2 and 3, so index 1 gives 2 columns.
        choices.columns = int16_t(tmpColCombo->ListIndex() + 1);
        choices.noMargin = tmpCheck(TemplateNoMarginCheck)->Value() == 1;
    }
    if (!buildReportStyle(choices))
        return; // the import said why; the user may choose again or cancel
    const bool openDesigner = Tag() == noteditorTag && TmpEditCheck->Value() == 1;
    Hide();
    if (openDesigner) {
        // buildReportStyle appends the new style as the last one, so it is found at count - 1; the
        // designer starts with the first of its areas.
        int32_t areaId = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)].AreaIds[0];
        suOpenPrintAreaEditor(areaId);
    }
}

} // namespace korva
