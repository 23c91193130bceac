/*
 * Adds a new element to the current form, asking the user for the settings its kind needs.
 * glCreateElement prepares the element in the slot after the last one, lets askNewElementSettings
 * fill it through a chain of dialogs, and only then raises ElementCount, so a false from one of
 * the question functions abandons the element. The added element is then selected on the canvas,
 * and a formula field goes on to the formula editor. Form and element are passed between the
 * functions as indexes and looked up again where needed, rather than held as references across
 * dialogs.
 */
#include "designer/model/ElementCreation.h"

#include "actions/PickerCancelMark.h"
#include "actions/ScriptVars.h"
#include "actionwindows/ParValueEdit.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "common/Colors.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerSelection.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/CodeForm.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/FormPick.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/TableViewColumns.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "formula/FormDefaults.h"
#include "platform/ui/Button.h"
#include "query/RecordSets.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NewObjects.h"
#include "store/NewRecordFolder.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/TableStyleDefaults.h"
#include "store/ValueType.h"

#include <QLatin1String>

#include <cstdint>
#include <vector>

namespace korva {

namespace {

constexpr int16_t elementsOfOneKindLimit = 10000;
// The stored element count is 16-bit.
constexpr int16_t elementsOfAFormLimit = INT16_MAX;
constexpr int16_t formulaEditorFieldMode = 2;

// Subtypes of new text fields (their "ttype") and value fields with a button (their "doing").
enum class NewTextSubtype : int16_t { Formula = 2, Number = 5 };
enum class NewButtonSubtype : int16_t { Relational = 3, Lookup = 4, File = 7 };
// Where a combo's items come from ("combo_type").
enum class ComboItemsSource : int16_t { OwnList = 0, OtherCombo = 1, RecordSet = 2 };

// Accepts enums of different types, so that one helper can compare the plain 16-bit subtype or
// choice with each of them.
constexpr bool isSubtype(int16_t value, auto subtype)
{
    return value == int16_t(subtype);
}

// Named because the chooser's result is compared with it afterwards: getting the start value back
// means that nothing was chosen.
const QString comboRecordSetStart = QStringLiteral("9");

// Finds the element anew on each call, so callers can open dialogs between two calls without
// holding a reference. It also reaches the slot that ElementCount does not take in yet.
void setNewElementKey(int16_t formIndex, int16_t elementIndex, const char* key, const QString& value)
{
    ParSet(formAt(formIndex).Elements[size_t(elementIndex)].Params, QLatin1String(key), value);
}

// The form the user picks for a relation; -1 when the picker was cancelled.
int32_t pickFormToRelate()
{
    const int32_t formId = suPickForm(0, txGetText(190, 4), QString());
    // An id that belongs to no form is treated like a cancel, so callers may use frFormIndex on
    // the result.
    if (listPickerCancelled() || frFormIndex(formId) < 0)
        return -1;
    return formId;
}

// Picks the related form of a relational field or a grid and sets the keys both share; the
// form's id, -1 when the picker was cancelled.
int32_t askFormToRelate(int16_t f, int16_t n)
{
    const int32_t related = pickFormToRelate();
    if (related >= 0) {
        setNewElementKey(f, n, "rel_root", QString::number(glNewRecordFolder(related, mainFolderId)));
        setNewElementKey(f, n, "rel_rectype", QString::number(related));
    }
    return related;
}

// Asks two questions in turn: a relational field of this form, then a field of the form which that
// relation leads to. Both keys are written only after both answers, so a cancel in between leaves
// neither.
bool askLookupPartner(int16_t f, int16_t n)
{
    const FormDef& form = formAt(f);
    const int32_t relationId
        = suPickField(form.Id, 0, txGetText(192, 1), QString(), QStringLiteral("onlyrel"), -1);
    if (listPickerCancelMark() == u"2") {
        // The picker said that the form has no relational field.
        suMsgBox(txGetText(191, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    if (listPickerCancelled() || relationId <= 0)
        return false;
    // The second picker works on the related form, whose id the relation keeps itself. If
    // relational field 7 has rel_rectype 3, the fields offered are those of form 3, and 7 goes
    // into rel2_rel.
    const int32_t related
        = ParGetNum(frGetElement(relationId, formAt(f)).Params, QStringLiteral("rel_rectype"));
    const int32_t fieldId = suPickField(related, 0, txGetText(190, 5), QString(), QString(), -1);
    if (listPickerCancelled() || fieldId <= 0)
        return false;
    setNewElementKey(f, n, "rel2_rel", QString::number(relationId));
    setNewElementKey(f, n, "rel2_field", QString::number(fieldId));
    return true;
}

// Runs the questions of the subtypes that need them; other subtypes are stored without any. The
// subtype itself is written last, once its questions have been answered.
bool askValueButtonSettings(int16_t f, int16_t n, int16_t subtype)
{
    switch (subtype) {
    case int16_t(NewButtonSubtype::Relational): {
        const int32_t related = askFormToRelate(f, n);
        if (related < 0)
            return false;
        // The related form's main field becomes the field the relation refers to.
        setNewElementKey(f, n, "rel_recfield", QString::number(formAt(frFormIndex(related)).MainFieldId));
        setNewElementKey(f, n, "onevent_use1", QStringLiteral("2"));
        break;
    }
    case int16_t(NewButtonSubtype::Lookup):
        if (!askLookupPartner(f, n))
            return false;
        break;
    case int16_t(NewButtonSubtype::File):
        setNewElementKey(f, n, "limit_file_type", txGetText(3910, 0));
        break;
    default:
        break;
    }
    setNewElementKey(f, n, "doing", QString::number(subtype));
    return true;
}

// Starts from default columns for the related form and lets the user change them. The defaults
// must be in the parameters before the chooser opens, since it is given those parameters to work
// on.
bool askRelationGridSettings(int16_t f, int16_t n)
{
    const int32_t related = askFormToRelate(f, n);
    if (related < 0)
        return false;
    setNewElementKey(f, n, "onevent_use3", QStringLiteral("2"));
    QString& params = formAt(f).Elements[size_t(n)].Params;
    tsSetDefaults(params, related, 0, 1, QStringLiteral("N-N-M"));
    const QString chosen = suChooseTableViewColumns(params);
    if (gChooserCancelled)
        return false;
    // The element is looked up again after the dialog instead of being written through the
    // reference taken before it.
    formAt(f).Elements[size_t(n)].Params = chosen;
    return true;
}

// The settings and questions of a new element's kind, in their order; false when one was
// cancelled.
bool askNewElementSettings(int16_t f, int16_t n, int16_t kind, int16_t subtype)
{
    // Looked up on each use, because dialogs open between the uses.
    const auto element = [f, n]() -> ElementDef& { return formAt(f).Elements[size_t(n)]; };
    // A negative subtype means that none was asked for, and no subtype key is written.
    if (subtype >= 0 && kind == ElText) {
        setNewElementKey(f, n, "ttype", QString::number(subtype));
        if (isSubtype(subtype, NewTextSubtype::Formula) || isSubtype(subtype, NewTextSubtype::Number))
            element().TextAlign = 1;
    }
    if (subtype >= 0 && kind == ElValueButton && !askValueButtonSettings(f, n, subtype))
        return false;
    switch (kind) {
    case ElLabel:
        // The text colour is derived from the form's background, so that a new label stands out
        // from it.
        element().ForeColor = glContrastColor(formAt(f).BackColor);
        break;
    case ElRelationGrid:
        if (!askRelationGridSettings(f, n))
            return false;
        break;
    case ElStaticImage: {
        // An empty result counts as a cancel, as an image element without a picture is not created
        // here.
        const QString picture = suPickPicture(QString());
        if (picture.isEmpty())
            return false;
        setNewElementKey(f, n, "stim_pic", picture);
        break;
    }
    case ElButton: {
        const QString action = suEditScript(QString(), QString());
        if (suScriptEditCancelled())
            return false;
        setNewElementKey(f, n, "action", action);
        break;
    }
    case ElActionText:
        setNewElementKey(f, n, "at_type", QStringLiteral("1"));
        break;
    case ElCombo:
        // glAskComboSource works on the current form, which is the form f that glCreateElement
        // passes down.
        if (!glAskComboSource(n))
            return false;
        break;
    default:
        break;
    }
    // Static images are not asked for a name. For other kinds, cancelling the box abandons the
    // element, while confirming it empty is accepted and leads to the made-up name below.
    if (kind != ElStaticImage) {
        const QString name = suInputBox(txGetText(503, 0), QString());
        if (gProgram.dialogCancelled == u"1")
            return false;
        element().Name = name;
    }
    // The element's own id makes up the name: id 12 gives "Field 12".
    if (element().Name.isEmpty())
        element().Name = QStringLiteral("Field ") + QString::number(element().Id);
    return true;
}

// The form is set into the window again before selecting, because glSelectDesignerObject looks for
// the element's control there and the new element had none until now.
void selectCreatedElement(DesignerForm* designer, int16_t f, int16_t n, int16_t kind)
{
    if (!designer)
        return;
    frSet(designer, f, true);
    glSelectDesignerObject(kind, frCtlIndexOfElement(f, kind, n));
}

// Asks the items' field of the records a combo's list is taken from; false when cancelled.
bool askComboItemsRecordSet(int16_t formIndex, int16_t elementIndex)
{
    QString extra, previous, title = txGetText(5500, 0);
    const QString recSet = pvEditParValue(126, comboRecordSetStart, extra, previous, title);
    // A record set left unchosen: the first list cancelled gives the start value back, a further
    // chooser cancelled gives "".
    if (recSet == comboRecordSetStart || recSet.isEmpty())
        return false;
    setNewElementKey(formIndex, elementIndex, "base_recss", recSet);
    std::vector<int32_t> ids;
    int32_t count = 0;
    // The set is resolved once, against the current record and with no script variables, just to
    // learn which form its records belong to.
    pvResolveRecSet(recSet, gDatabase.curRecord, VarStore {}, ids, count);
    int32_t formId = -1;
    // With no record to take the form from, the user is asked for it.
    if (count < 1 || ids.empty()) {
        formId = suPickForm(-1, QString(), QString());
        if (formId == -1)
            return false;
    } else {
        RecordData record;
        (void)neLoadQeRec(ids.front(), record, false, true); // a record that cannot be read comes back empty and is taken as such
        // The first record stands for the whole set: for ids 41 and 57, the fields offered next
        // are those of record 41's form.
        formId = record.FormId;
    }
    setNewElementKey(formIndex, elementIndex, "base_formid", QString::number(formId));
    const int32_t fieldId = suPickField(formId, -1, txGetText(5500, 1), QString(), QString(), -1);
    if (fieldId == -1)
        return false;
    setNewElementKey(formIndex, elementIndex, "base_fieldid", QString::number(fieldId));
    return true;
}

// Asks the combo that a combo's list follows; false when cancelled.
bool askComboBaseCombo(int16_t formIndex, int16_t elementIndex)
{
    const FormDef& form = formAt(formIndex);
    const int32_t ownId = form.Elements[size_t(elementIndex)].Id;
    // Repeats until another combo is picked or the picker is cancelled. A combo cannot take its
    // items from itself, so picking its own id brings a message and then the picker again.
    for (;;) {
        const int32_t baseId = suPickField(form.Id, 0, QString(), QString(), QStringLiteral("combo"), -1);
        if (baseId == ownId) {
            suMsgBox(txGetText(2652, 2), MsgBoxOkOnly | MsgBoxInformation);
            continue;
        }
        if (baseId <= 0)
            return false;
        setNewElementKey(formIndex, elementIndex, "base_on", QString::number(baseId));
        return true;
    }
}

} // namespace

void glCreateElement(int16_t kind, double x, double y, bool noQuestions, int16_t subtype)
{
    const int16_t f = gCurFormIndex;
    if (f < 0 || f >= gDatabase.head.FormCount || kind < 0 || kind > ElHtml
        || !glCanAddElement(f, kind, false))
        return;
    // The count is also the index of the new slot: with 5 elements, numbered 0 to 4, the new one
    // is prepared at 5.
    const int16_t n = std::max<int16_t>(formAt(f).ElementCount, 0);
    // Prepared in the slot after the last element: until the count takes it in, a cancelled
    // question leaves the form as it was (the id drawn is not given again).
    neInitElement(f, n, kind);
    {
        ElementDef& element = formAt(f).Elements[size_t(n)];
        // The position becomes whole units, with halves going to the even neighbour: 120.5 gives
        // 120 and 121.5 gives 122.
        element.Left = int32_t(roundHalfEven(x));
        element.Top = int32_t(roundHalfEven(y));
    }
    // With noQuestions the element keeps what neInitElement gave it, and no name is asked.
    if (!noQuestions && !askNewElementSettings(f, n, kind, subtype))
        return;
    DesignerForm* designer = loadedDesignerForm();
    // These references are taken only after the questions, so that none of them has to outlive a
    // dialog.
    FormDef& form = formAt(f);
    ElementDef& element = form.Elements[size_t(n)];
    element.SheetId = designerSheetId(form);
    if (isSubtype(subtype, NewTextSubtype::Formula))
        ParSet(element.Params, QStringLiteral("mathstatic"), QStringLiteral("1"));
    const int32_t id = element.Id;
    // From here on the element belongs to the form. The sum fits 16 bits because glCanAddElement
    // refuses a form that already has 32767 elements, so n is at most 32766.
    form.ElementCount = int16_t(n + 1);
    selectCreatedElement(designer, f, n, kind);
    if (isSubtype(subtype, NewTextSubtype::Formula) && !noQuestions) {
        // The editor opens only after the element has been added, so cancelling it or leaving the
        // formula empty keeps the field, just without a formula.
        const QString formula = suEditFormula(QString(), formulaEditorFieldMode, f, id);
        if (gCodeForm().CancelButt->Tag() != u"1" && !formula.isEmpty()) {
            // The formula is stored twice, through ieSetFormulaText as typed and in the element's
            // parameters in encoded form; the two have to be kept alike.
            ieSetFormulaText(formAt(f), id, formula);
            ParSet(
                formAt(f).Elements[size_t(n)].Params, QStringLiteral("mathformula"), txEncodeString(formula));
            selectCreatedElement(designer, f, n, kind);
        }
    }
    // Without a loaded designer window the element has been added all the same; only the follow-up
    // steps in the window are left out.
    if (!designer)
        return;
    if (kind == ElRelationGrid)
        designer->CheckRelSet();
    else if (kind == ElCombo)
        designer->EditComboList();
}

// Chooses the sheet that a new element goes on: the one shown, or the first when no designer is
// loaded or the part shown does not fit this form. With part 3 in a form of two sheets, the first
// sheet's id is returned.
int32_t designerSheetId(const FormDef& form)
{
    if (form.SheetCount < 1)
        return 0;
    DesignerForm* designer = loadedDesignerForm();
    int32_t part = designer ? formWindowState(designer).FormFormPart : 0;
    if (part < 0 || part >= form.SheetCount || size_t(part) >= form.Sheets.size())
        part = 0;
    return form.Sheets[size_t(part)].Id;
}

// Checks the limit for the kind first, then the one for the whole form. quiet only holds back the
// message; the answer is the same.
bool glCanAddElement(int16_t formIndex, int16_t kind, bool quiet)
{
    // The limit is the highest number allowed: with 9999 elements of the kind one more may be
    // added, with 10000 none.
    if (frCountElementsOfKind(formIndex, kind) >= elementsOfOneKindLimit) {
        if (!quiet)
            suMsgBox(glFillPlaceholder(txGetText(530, 0), elementsOfOneKindLimit),
                MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    if (formAt(formIndex).ElementCount >= elementsOfAFormLimit) {
        if (!quiet)
            suMsgBox(
                glFillPlaceholder(txGetText(530, 1), elementsOfAFormLimit), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    return true;
}

bool glAskComboSource(int16_t elementIndex)
{
    const int16_t f = gCurFormIndex;
    // The bound is the size of the element storage, not ElementCount, because while a combo is
    // being created it sits in the slot that the count does not include yet.
    if (f < 0 || f >= gDatabase.head.FormCount || elementIndex < 0
        || size_t(elementIndex) >= formAt(f).Elements.size())
        return false;
    // The answer's number is used directly as the ComboItemsSource value, so the order of the
    // three texts must match that enum.
    const int16_t choice
        = suAskThreeChoices(txGetText(5450, 0), txGetText(5460, 0), txGetText(5460, 1), txGetText(5460, 2));
    if (choice < 0)
        return false;
    if (isSubtype(choice, ComboItemsSource::OtherCombo) && !askComboBaseCombo(f, elementIndex))
        return false;
    if (isSubtype(choice, ComboItemsSource::RecordSet) && !askComboItemsRecordSet(f, elementIndex))
        return false;
    // Written last, after the questions of the chosen source, so a cancel leaves the combo's
    // former type in place. An own list has no further question and comes straight here.
    setNewElementKey(f, elementIndex, "combo_type", QString::number(choice));
    return true;
}

} // namespace korva
