// The relation settings of a value field with a button and of a multi-relational grid: the
// folder, form and field pickers, the input-record and table-view settings, and the relation
// set a grid uses with its check against the form's other grids.
#include "designer/window/DesignerForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormPick.h"
#include "dialogs/ListPicker.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/SmallServices.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "records/PickerState.h"
#include "records/SelectFieldForm.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordLinks.h"

namespace korva {

namespace {

// A click on one of the BButt buttons is routed by the type of the shown element to one of two
// editors. These change the element's Params string directly and use the buttons' tags to hold the
// picked folder, form and field numbers. A completed edit ends with edPropertyChanged and then
// edLoadPropertyPanel, while a cancelled folder or form pick returns before both. Choosing a
// relation set takes its own path: pick a set, offer to rename it, then compare it with the other
// grids, which may start the choice again.
constexpr int16_t relationSetCount = 10;

// Both indexes are used unchecked, so a caller must first make sure that an element is shown. The
// result refers to the form definition itself, and writing to its Params changes the stored
// element at once.
ElementDef& reShownElement()
{
    return formAt(gDesignerState.propFormIndex).Elements[size_t(gDesignerState.propElementIndex)];
}

int32_t reNumber(const QString& text)
{
    return int32_t(mathSafeVal(text, false));
}

// The folder chooser over a button's tag. A cancelled chooser answers nothing, so that the
// setting keeps its folder.
bool reChooseFolder(ui::Button& button, int16_t captionGroup, int16_t captionItem)
{
    bool anyFolder = true;
    const int32_t folder = suPickFolder(
        reNumber(button.Tag()), txGetText(captionGroup, captionItem), anyFolder, false, false, QString());
    // The cancel is read from this global and not from the returned number, so it must be tested
    // before the number reaches the tag.
    if (gPickerCancelTag == QLatin1String("1"))
        return false;
    button.setTag(QString::number(folder));
    return true;
}

// The input-record settings of the shown element, edited in place; the folder they name goes
// into the button's tag when they name one.
void reEditInputRecord(ui::Button& folderButton)
{
    QString& params = reShownElement().Params;
    params = suEditInputRecordSettings(params, 0);
    const QString root = ParGet(params, QStringLiteral("inputrec_rootid"));
    if (!root.isEmpty())
        folderButton.setTag(root);
}

void reReplaceFirst(QString& text, const QString& placeholder, const QString& value)
{
    // Only the first occurrence is replaced, and a text without the placeholder stays as it is.
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

} // namespace

void DesignerForm::BButt_Click(int16_t Index)
{
    // A negative index or type means that no element is shown, and the editors below would then
    // index Elements out of range.
    if (gDesignerState.propElementIndex < 0 || gDesignerState.propElementType < 0)
        return;
    if (gDesignerState.propElementType == 9)
        EditRelationGrid(Index);
    else if (gDesignerState.propElementType == 3)
        EditValueButtonRelation(Index);
}

void DesignerForm::EditRelationGrid(int16_t Index)
{
    ui::Button& folder = *(*BButt)(4);
    switch (Index) {
    case 3:
        reEditInputRecord(folder);
        break;
    case 4:
        if (!reChooseFolder(folder, 190, 4))
            return;
        ParSet(reShownElement().Params, QStringLiteral("inputrec_rootid"), folder.Tag());
        break;
    // Buttons 5 and 6 open the same table-view editor, whose result replaces the whole Params
    // string.
    case 5:
    case 6: {
        QString& params = reShownElement().Params;
        params = suEditTableViewSettings(params, true, true, false, false, -1);
        break;
    }
    case 7:
        ChooseRelSet();
        return;
    default:
        return;
    }
    // The cases that break out of the switch have changed Params behind the panel's back, so the
    // panel is loaded again to show the new values.
    edPropertyChanged(QString());
    edLoadPropertyPanel();
}

void DesignerForm::EditValueButtonRelation(int16_t Index)
{
    ui::Button& b0 = *(*BButt)(0);
    ui::Button& b1 = *(*BButt)(1);
    ui::Button& b2 = *(*BButt)(2);
    // The number under "doing" decides what a button means. With 3, button 0 picks a folder, 1 a
    // field and 2 the input-record settings; with 4, buttons 1 and 2 each pick a field; with 6,
    // any button opens the folder chooser. Other combinations return without reporting a change.
    const int doing = int(val(ParGet(reShownElement().Params, QStringLiteral("doing"))));
    if (doing == 3 && Index == 0) {
        if (!reChooseFolder(b0, 190, 3))
            return;
        ParSet(reShownElement().Params, QStringLiteral("inputrec_rootid"), b0.Tag());
    } else if (doing == 3 && Index == 1) {
        // The form is asked for only when the tag names no existing one; otherwise the click goes
        // straight to the field picker. The field lands in b2's tag, because b1's tag holds the
        // form.
        if (!neFormExists(reNumber(b1.Tag()))) {
            const int32_t form = suPickForm(-1, QString(), QString());
            if (form == -1 || gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
                return;
            b1.setTag(QString::number(form));
        }
        b2.setTag(QString::number(suPickField(
            reNumber(b1.Tag()), reNumber(b2.Tag()), txGetText(190, 5), QString(), QString(), -1)));
    } else if (doing == 3 && Index == 2) {
        reEditInputRecord(b0);
    } else if (doing == 4 && Index == 1) {
        // Here b1's tag holds a field of the current form, not a form number as it does when doing
        // is 3.
        b1.setTag(QString::number(suPickField(formAt(gCurFormIndex).Id, reNumber(b1.Tag()), txGetText(192, 1),
            QString(), QStringLiteral("onlyrel"), -1)));
    } else if (doing == 4 && Index == 2) {
        b2.setTag(QString::number(suPickField(
            reNumber(b0.Tag()), reNumber(b2.Tag()), txGetText(190, 5), QString(), QString(), -1)));
    } else if (doing == 6) {
        if (!reChooseFolder(b0, 190, 3))
            return;
    } else {
        return;
    }
    edPropertyChanged(QString());
    edLoadPropertyPanel();
}

void DesignerForm::RelSetLab_Click()
{
    ChooseRelSet();
}

void DesignerForm::ChooseRelSet()
{
    if (gDesignerState.propElementIndex < 0 || gDesignerState.propElementType != 9)
        return;
    // A set's name belongs to three values together: this form, the related record type and the
    // set number. The same number can therefore carry another name for another record type.
    const int32_t formId = formAt(gCurFormIndex).Id;
    const int32_t related = reNumber(ParGet(reShownElement().Params, QStringLiteral("rel_rectype")));
    QStringList captions;
    QStringList keys;
    QStringList icons;
    int32_t count = 0;
    suSizeListArrays(keys, captions, icons, relationSetCount, false);
    // The sets are numbered 0 to 9 and get the keys "ffff0" to "ffff9". The label's tag holds the
    // bare number, so the prefix is put before it to mark the current set in the picker.
    for (int16_t set = 0; set < relationSetCount; ++set)
        suAddListItem(keys, captions, icons, count, QStringLiteral("ffff") + QString::number(set),
            neRelSetName(formId, related, set), QStringLiteral("relset"));
    const QString answer = suPickFromList(captions, keys, icons, int16_t(count), false,
        QStringLiteral("ffff") + RelSetLab->Tag(), txGetText(1454, 0), txGetText(1454, 1));
    RelSetLab->setTag(QString::number(suKeyNumber(answer)));
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return;
    const int16_t set = int16_t(reNumber(RelSetLab->Tag()));
    // Cancelling the name box keeps the old name, but the set just picked still stands and is
    // still checked.
    const QString name = suInputBox(txGetText(1454, 2), neRelSetName(formId, related, set));
    if (gProgram.dialogCancelled != QLatin1String("1"))
        neSetRelSetName(formId, related, set, name);
    RelSetLab->setCaption(neRelSetName(formId, related, set));
    CheckRelSet();
}

// Looks for another grid of the form that uses the same set for the same record type. A Yes to the
// prompt calls ChooseRelSet, which ends here again, so the two repeat until the set is unique, the
// user answers No or the choice is cancelled.
void DesignerForm::CheckRelSet()
{
    if (gDesignerState.propElementIndex < 0 || gDesignerState.propFormIndex < 0)
        return;
    const FormDef& form = formAt(gDesignerState.propFormIndex);
    const int32_t set = reNumber(RelSetLab->Tag());
    const int32_t related = reNumber(ParGet(reShownElement().Params, QStringLiteral("rel_rectype")));
    for (int16_t i = 0; i < form.ElementCount; ++i) {
        const ElementDef& other = form.Elements[size_t(i)];
        if (i == gDesignerState.propElementIndex || other.Kind != 9)
            continue;
        // Both values must match to count as a clash. With set 2 and record type 57 shown, a grid
        // with link_id 2 and rel_rectype 57 is reported, while one with link_id 2 and rel_rectype
        // 60 is not.
        if (reNumber(ParGet(other.Params, QStringLiteral("link_id"))) != set
            || reNumber(ParGet(other.Params, QStringLiteral("rel_rectype"))) != related)
            continue;
        QString prompt = txGetText(1457, 1);
        reReplaceFirst(prompt, QStringLiteral("[*1]"), other.Name);
        reReplaceFirst(prompt, QStringLiteral("[*2]"), RelSetLab->Caption());
        if (suMsgBox(prompt, MsgBoxYesNo | MsgBoxQuestion) == AnswerYes)
            ChooseRelSet();
        // One prompt per check is enough. After a new choice the set number read above would also
        // be out of date for the rest of the loop.
        return;
    }
}

} // namespace korva
