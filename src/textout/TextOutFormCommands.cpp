// The template editor's commands on whole templates: new, clone, properties, delete, sort and
// preview.
#include "textout/TextOutForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/PickList.h"
#include "dialogs/WizardLaunch.h"
#include "options/TextOutputPages.h"
#include "platform/ui/ComboBox.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "textout/TemplateListEdit.h"
#include "textout/TextOutPreview.h"
#include "textout/TextOutputTemplates.h"

namespace korva {

namespace {

const QString cancelAnswer = QStringLiteral("cancel");

bool pickerCancelled() { return gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"); }

} // namespace

void TextOutForm::selectTemplate(int32_t formIndex, int32_t outputIndex)
{
    toFormNowI = int16_t(formIndex);
    toTmpNowI = int16_t(outputIndex);
    FillTemplateList();
    const int32_t wanted = formIndex * textOutputItemFactor + outputIndex;
    for (int i = 0; i < TmpCombo->ListCount(); ++i) {
        if (TmpCombo->ItemData(i) == wanted) {
            if (TmpCombo->ListIndex() != i)
                TmpCombo->setListIndex(i);
            return;
        }
    }
}

void TextOutForm::newTemplate()
{
    const TextOutput* output = currentTemplate();
    QString params = output ? QString::number(formAt(toFormNowI).Id) : QString();
    QString tag = QString::number(toGroupNowI);
    NewTmpFormI = -1;
    if (!suOpenWizardPage(wizardNewTemplatePage, params, tag))
        return;
    if (NewTmpFormI < 0 || NewTmpFormI >= gDatabase.head.FormCount) {
        selectTemplate(toFormNowI, toTmpNowI);
        return;
    }
    selectTemplate(NewTmpFormI, textOutputCountOf(formAt(NewTmpFormI)) - 1);
}

void TextOutForm::cloneTemplate()
{
    const TextOutput* output = currentTemplate();
    if (!output)
        return;
    // Refused before the name is asked: the list numbers leave no room past the limit.
    if (!ieTextOutputRoomLeft(toFormNowI))
        return;
    const QString name = suInputBox(txGetText(499, 3), output->Name + QStringLiteral(" - clone"));
    if (name == cancelAnswer || gProgram.dialogCancelled == QLatin1String("1"))
        return;
    const int32_t added = cloneTextOutput(toFormNowI, toTmpNowI, name);
    if (added >= 0)
        selectTemplate(toFormNowI, added);
}

void TextOutForm::editProperties()
{
    TextOutput* output = currentTemplate();
    if (!output)
        return;
    // The dialog edits a working copy: the template changes only when it was confirmed.
    suEditTextOutputProperties(*output);
    selectTemplate(toFormNowI, toTmpNowI);
    suUnloadOptionsForm();
}

void TextOutForm::deleteTemplate()
{
    if (!currentTemplate())
        return;
    const QString question = glFillPlaceholder(txGetText(1755, 0), TmpCombo->Text());
    if (suMsgBox(question, MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
        return;
    removeTextOutput(toFormNowI, toTmpNowI);
    // The template that moved into the place is chosen when it is of the group.
    selectTemplate(toFormNowI, toTmpNowI);
    if (TmpCombo->ListCount() == 0)
        Hide();
}

void TextOutForm::sortTemplates()
{
    PickList keys(textOutputSortKeyCount);
    for (int16_t k = 0; k < textOutputSortKeyCount; ++k)
        keys.add(QString::number(k), txGetText(1775, k));
    const QString answer = keys.pick(pickKey(0), txGetText(1776, 0), QString());
    if (pickerCancelled() || answer.isEmpty())
        return;
    const double chosen = mathSafeVal(answer.mid(4), true);
    if (chosen < 0 || chosen >= textOutputSortKeyCount)
        return;
    sortTextOutputs(TextOutputSortKey(int16_t(chosen)));
    // The same record type and place, which may now hold another template.
    selectTemplate(toFormNowI, toTmpNowI);
}

void TextOutForm::preview()
{
    if (TextOutput* output = currentTemplate())
        previewTextOutput(*output, formAt(toFormNowI).Id);
}

} // namespace korva
