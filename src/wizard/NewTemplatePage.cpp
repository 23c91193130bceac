// The wizard's new-template pages (mode 8): a new text-output template for a record type, either
// built from a built-in template with the fields the user marks (guided), or empty of a chosen
// output kind (plain). The template is appended to the record type's templates.
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/ValueType.h"
#include "textout/TextOutForm.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"
#include "textout/TextOutputTemplates.h"
#include "wizard/NewTemplateBuild.h"
#include "wizard/WizardForm.h"


namespace korva {

namespace {

// Places inside the page (twips), below the step caption.
constexpr double newTemplateLeft = 120;
constexpr double newTemplateWidth = 5055;
constexpr double newTemplateBoxWidth = 3975;
constexpr double newTemplateLabelHeight = 225;
constexpr double newTemplateBoxHeight = 315;
constexpr double newTemplateTop = 480;
constexpr double specPicGap = 300; // between the style list and the panel below it
// A row takes 225 + 15 + 315 = 555, which leaves 165 before the next; the panel is three rows
// high, 2160.
constexpr double specPicRow = 720; // one label and its box

enum NewTemplateLabel : int16_t { StyleLab = 0, NameLab = 1, TitleLab = 2, MailLab = 3 };
enum NewTemplateText : int16_t { NameText = 0, TitleText = 1 };
// The built-in template with no title.
constexpr int32_t untitledStyle = 3;
// The launcher's input text from the template editor's launcher, which opens the editor itself.
const QString fromEditorLauncher = QStringLiteral("1");

bool isMailKind(int16_t kind)
{
    return kind == 7 || kind == 8;
}

// Gives -1 for no choice; the callers' range checks rely on it, so an empty list is refused rather
// than read.
int32_t chosenData(const ui::ComboBox& list)
{
    return list.ListIndex() >= 0 ? list.ItemData(list.ListIndex()) : -1;
}

// Counts the templates of all record types together: with 2 in one type and 3 in another, the
// proposed name ends in 6.
int32_t templateTotal()
{
    int32_t total = 0;
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        total += formAt(i).TextOutputCount;
    return total;
}

} // namespace

void WizardForm::createNewTemplatePages()
{
    // The style label lies on the page itself and needs the page margin. The other labels lie in
    // newTOSpecPic, which already stands at that margin, so they start at 0.
    const auto label = [this](int16_t index, QWidget* parent, double top) {
        ui::Label* made = ui::placeMember(newTOLab, index, parent, index == StyleLab ? newTemplateLeft : 0,
            top, newTemplateWidth, newTemplateLabelHeight);
        made->setBackStyle(0);
        made->setUseMnemonic(false);
        return made;
    };
    label(StyleLab, newTOFrame, newTemplateTop);
    NewTOCombo = ui::placeControl<ui::ComboBox>(newTOFrame, "NewTOCombo", newTemplateLeft,
        newTemplateTop + newTemplateLabelHeight + 15, newTemplateBoxWidth, newTemplateBoxHeight);
    NewTOCombo->setStyle(2);

    newTOSpecPic = ui::placeControl<ui::PictureBox>(
        newTOFrame, "newTOSpecPic", newTemplateLeft, 0, newTemplateWidth, 3 * specPicRow);
    newTOSpecPic->setBorderStyle(0);
    newTOSpecPic->setBackColor(pageColor);
    const double boxOffset = newTemplateLabelHeight + 15;
    label(NameLab, newTOSpecPic, 0);
    ui::placeMember(
        newTOText, NameText, newTOSpecPic, 0, boxOffset, newTemplateBoxWidth, newTemplateBoxHeight);
    label(TitleLab, newTOSpecPic, specPicRow);
    ui::placeMember(newTOText, TitleText, newTOSpecPic, 0, specPicRow + boxOffset, newTemplateBoxWidth,
        newTemplateBoxHeight);
    // Takes the same place as the title box: the plain way asks for a record type where the guided
    // way asks for a title. showNewTemplateStep and NewTOCombo_Click must between them show at
    // most one of the two.
    toNoWizFormsCombo = ui::placeControl<ui::ComboBox>(newTOSpecPic, "toNoWizFormsCombo", 0,
        specPicRow + boxOffset, newTemplateBoxWidth, newTemplateBoxHeight);
    toNoWizFormsCombo->setStyle(2);
    label(MailLab, newTOSpecPic, 2 * specPicRow);
    newToMailCombo = ui::placeControl<ui::ComboBox>(newTOSpecPic, "newToMailCombo", 0,
        2 * specPicRow + boxOffset, newTemplateBoxWidth, newTemplateBoxHeight);
    newToMailCombo->setStyle(0); // a field to choose, or an address to type

    ui::on(NewTOCombo, &ui::ComboBox::Click, this, &WizardForm::NewTOCombo_Click);
}

void WizardForm::setupNewTemplatePages()
{
    setCaption(glFillPlaceholder(txGetText(1910, wizardNewTemplatePage), txGetText(3650, toGroupNowI)));
    UseWizOpt(0)->setCaption(txGetText(2011, 0));
    UseWizOpt(1)->setCaption(txGetText(2011, 1));
    FFLab(0)->setCaption(txGetText(2014, 0));
    FFLab(1)->setCaption(txGetText(2010, 0));
    newTOLab(NameLab)->setCaption(txGetText(2012, 1));
    newTOLab(MailLab)->setCaption(txGetText(2015, 0));
    const QString move = txGetText(100, 2) + txGetText(104, 2);
    FFButt(0)->setToolTip(move + txGetText(102, 0));
    FFButt(1)->setToolTip(move + txGetText(102, 1));

    glFillFormsCombo(*FFCombo, int32_t(mathSafeVal(WizPic->Tag(), true)), false);
    if (FFCombo->ListIndex() < 0 && FFCombo->ListCount() > 0)
        FFCombo->setListIndex(0);
    // In the text-file group the record type is the one the wizard was opened for.
    FFCombo->setEnabled(Tag() != QLatin1String("1"));
    // Choosing the record type filled the field list; with none chosen it is emptied here.
    if (FFCombo->ListIndex() < 0)
        FFCombo_Click();

    newTOText(NameText)->setText(txGetText(3651, toGroupNowI) + u' ' + QString::number(templateTotal() + 1));
    newTOText(TitleText)->setText(txGetText(3605, 1));
}

void WizardForm::showNewTemplateStep()
{
    const bool guided = UseWizOpt(1)->Value();
    toNoWizFormsCombo->setVisible(!guided);
    // The lists are rebuilt only at step 0, so the later steps keep the chosen style. Passing
    // through step 0 again starts over from the first entry.
    if (StepNow == 0) {
        NewTOCombo->Clear();
        if (guided) {
            const QString filter = txGetText(3660, toGroupNowI);
            for (int32_t i = 0; i < gTextOutputPresetCount(); ++i) {
                // The filter names the indexes that the current group offers by their digits: a
                // filter of 03 gives entries 0 and 3.
                if (!filter.contains(QString::number(i)))
                    continue;
                NewTOCombo->AddItem(gTextOutState.textOutputPresets[size_t(i)].Name);
                // Rows and preset indexes differ once the filter has skipped something: with 03,
                // row 1 stands for preset 3. The index is therefore kept as item data, which
                // chosenData reads back.
                NewTOCombo->setItemData(NewTOCombo->NewIndex(), i);
            }
            newTOLab(StyleLab)->setCaption(txGetText(2012, 0));
        } else {
            const QString filter = txGetText(3655, toGroupNowI);
            for (int32_t i = 0; i < gTextOutputKindCount(); ++i) {
                if (!filter.contains(QString::number(i)))
                    continue;
                NewTOCombo->AddItem(gTextOutState.textOutputKinds[size_t(i)].Name);
                NewTOCombo->setItemData(NewTOCombo->NewIndex(), i);
            }
            newTOLab(StyleLab)->setCaption(txGetText(2013, 0));
            // Here the current record's type is preferred, while the guided way takes the type
            // from the tag of WizPic.
            glFillFormsCombo(*toNoWizFormsCombo, gDatabase.curRecord.FormId, false);
            if (toNoWizFormsCombo->ListIndex() < 0 && toNoWizFormsCombo->ListCount() > 0)
                toNoWizFormsCombo->setListIndex(0);
        }
        // Choosing the first entry runs the style handling; an empty list runs it here.
        if (NewTOCombo->ListCount() > 0)
            NewTOCombo->setListIndex(0);
        else
            NewTOCombo_Click();
    }
    placeNewTemplateSpecPic();
}

void WizardForm::placeNewTemplateSpecPic()
{
    // With a single entry there is nothing to choose, so the panel is laid over the style label
    // and list and brought to the front to cover them; the entry stays chosen underneath.
    // Otherwise the panel goes below the list, at 720 + 315 + 300 = 1335.
    if (NewTOCombo->ListCount() == 1) {
        newTOSpecPic->Move(newTOLab(StyleLab)->Left(), newTOLab(StyleLab)->Top());
        newTOSpecPic->ZOrder(0);
    } else {
        newTOSpecPic->Move(newTOLab(StyleLab)->Left(), NewTOCombo->Top() + NewTOCombo->Height() + specPicGap);
    }
}

void WizardForm::NewTOCombo_Click()
{
    // The plain way has no mail or title rows. The title label is shown again explicitly, since an
    // untitled style chosen earlier in the guided way may have hidden it, and it now captions the
    // record type list.
    if (!UseWizOpt(1)->Value()) {
        newToMailCombo->hide();
        newTOLab(MailLab)->hide();
        newTOLab(TitleLab)->setCaption(txGetText(2016, 0));
        newTOLab(TitleLab)->show();
        newTOText(TitleText)->hide();
        return;
    }
    const int32_t style = chosenData(*NewTOCombo);
    // A style is a place in the presets, and the kind stored there decides whether it is mail. The
    // range test must come first, as -1 from an empty list would index outside the presets.
    const bool known = style >= 0 && style < gTextOutputPresetCount();
    const bool mail = known && isMailKind(gTextOutState.textOutputPresets[size_t(style)].Kind);
    newToMailCombo->setVisible(mail);
    newTOLab(MailLab)->setVisible(mail);
    if (mail) {
        // The recipient comes from the record type the wizard was opened for.
        newToMailCombo->Clear();
        glFillFieldsCombo(
            *newToMailCombo, int32_t(mathSafeVal(WizPic->Tag(), true)), true, false, -1, false, false);
        // Brackets turn a field name into the placeholder that is replaced by the record's value
        // when the template runs: Email becomes [Email]. The finish step takes the box's text as
        // it stands, whether chosen or typed.
        for (int i = 0; i < newToMailCombo->ListCount(); ++i)
            newToMailCombo->setList(i, u'[' + newToMailCombo->List(i) + u']');
        newToMailCombo->setListIndex(-1);
    }
    newTOLab(TitleLab)->setCaption(txGetText(2012, mail ? 3 : 2));
    const bool titled = style != untitledStyle;
    newTOLab(TitleLab)->setVisible(titled);
    newTOText(TitleText)->setVisible(titled);
}

bool WizardForm::newTemplateNext()
{
    // Only the guided way's field step has a condition, at least one marked field, and the first
    // one found ends the search. The plain way and the other steps pass.
    if (StepNow != 2 || !UseWizOpt(1)->Value())
        return true;
    for (int i = 0; i < FFList->ListCount(); ++i) {
        if (FFList->Selected(i))
            return true;
    }
    suMsgBox(txGetText(506, 1), MsgBoxOkOnly | MsgBoxInformation);
    return false;
}

void WizardForm::finishNewTemplatePages()
{
    const bool guided = UseWizOpt(1)->Value();
    const int16_t formIndex = frFormIndex(chosenData(guided ? *FFCombo : *toNoWizFormsCombo));
    const int32_t chosen = chosenData(*NewTOCombo);
    const bool known
        = chosen >= 0 && (guided ? chosen < gTextOutputPresetCount() : chosen < gTextOutputKindCount());
    // Nothing to build on: no record type or nothing the group offers.
    if (formIndex < 0 || !known) {
        suMsgBox(formIndex < 0 ? txGetText(1951, 5) : txGetText(2013, 1), MsgBoxExclamation);
        return;
    }
    // A guided choice is a preset whose kind has to be looked up; a plain choice is the kind
    // itself, as its list was filled from the output kinds.
    const int16_t kind = guided ? gTextOutState.textOutputPresets[size_t(chosen)].Kind : int16_t(chosen);
    if (!ieAddTextOutput(formIndex, kind))
        return; // the record type is full; the wizard stays open
    gTextOutForm().NewTmpFormI = formIndex;
    FormDef& form = formAt(formIndex);
    // The new template is the last one, so it can be reached this way only after ieAddTextOutput
    // has raised the count: with 3 templates it has index 2.
    TextOutput& output = form.TextOutputs[size_t(form.TextOutputCount - 1)];
    output.Name = newTOText(NameText)->Text();

    if (!guided) {
        Hide();
        // With the text output window already showing, or with a launcher that opens the editor
        // itself, opening it here would do so twice.
        if (!gTextOutForm().isVisible() && WizPic->Tag() != fromEditorLauncher) {
            suMsgBox(txGetText(1757, 0), MsgBoxOkOnly | MsgBoxInformation);
            int16_t templateIndex = int16_t(form.TextOutputCount - 1);
            int16_t editorFormIndex = formIndex;
            suOpenTextOutputEditor(toGroupNowI, editorFormIndex, templateIndex);
        }
        return;
    }

    NewTemplateChoices choices;
    choices.Html = kind == 0 || kind == 1;
    choices.Title = newTOText(TitleText)->Text();
    choices.MailAddress = newToMailCombo->Text();
    for (int i = 0; i < FFList->ListCount(); ++i) {
        if (!FFList->Selected(i))
            continue;
        const int32_t fieldId = FFList->ItemData(i);
        // Marked fields are taken in list order, which becomes their order in the template. An id
        // with no element in the record type gives a negative index and is left out, so the
        // template may hold fewer fields than were marked.
        const int16_t element = frElementIndex(fieldId, form);
        if (element < 0)
            continue;
        const ElementDef& field = form.Elements[size_t(element)];
        choices.Fields.push_back({ field.Name, field.Kind == ElImage });
    }
    // Comes after all the choices are gathered, because the macros are expanded here once and a
    // field added later would not appear.
    applyTemplatePreset(output, gTextOutState.textOutputPresets[size_t(chosen)], choices);
    Hide();
}

} // namespace korva
