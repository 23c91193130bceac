/*
 * Puts a record's values into the controls of a built form window, one form part at a time.
 * frFillWindow sets the order: it clears the marks of filled parts, draws the tabs, lets
 * choosePart leave a part the record cannot show, then applies visibility and fills the chosen
 * part. Fields go through frShowFieldValue, which finds the control and leaves the kind-specific
 * work to showValue. The window's FormWindowState links the steps: it holds the record id, the
 * form, the current part and the filled parts. FormRecordID must already be the record's id, since
 * the fields of another record are not shown.
 */
#include "forms/RecordFill.h"

#include "actions/FormParts.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/RecordCount.h"
#include "forms/ComboElements.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/ElementValues.h"
#include "forms/ElementWidgets.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/HtmlElementShow.h"
#include "forms/RecordAccessView.h"
#include "forms/RecordMenus.h"
#include "forms/RelationGrids.h"
#include "forms/TextElements.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/FieldText.h"
#include "store/FileBytes.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

#include <QImage>
#include <QScopedValueRollback>

namespace korva {

namespace {

// One formula-value cache level: within it a formula read by several elements is computed once.
class FormulaCacheLevel {
public:
    FormulaCacheLevel() { mathCacheBegin(); }
    ~FormulaCacheLevel() { mathCacheEnd(); }
    // A copy would end the same cache level a second time, so begin and end would no longer pair
    // up.
    FormulaCacheLevel(const FormulaCacheLevel&) = delete;
    FormulaCacheLevel& operator=(const FormulaCacheLevel&) = delete;
};

bool formAreaHidden(const QWidget* window)
{
    // Only the main window can go without its form area; for other windows the setting has no
    // effect.
    return gFolderViewState.noMainFormArea && isMainWindow(window);
}

bool validFormIndex(int16_t formIndex)
{
    // The last slot is not accepted: with 10 slots the highest valid index would be 8. The sum is
    // computed as int, so it cannot overflow for a large int16_t.
    return formIndex >= 0 && formIndex + 1 < formSlots;
}

// Whether the last drawing of the window's part tabs found the part showable for the record.
// Parts past those the tab strip holds have no rule to keep them hidden.
bool partShowable(int16_t formIndex, int32_t part)
{
    if (part < 0 || part >= formPartCount(formAt(formIndex)))
        return false;
    if (formIndex >= tabFormSlots || part >= maxTabParts)
        return true;
    return gFormsState.tabShown[size_t(formIndex)][size_t(part)];
}

// Picks the part the window shows for the record; answers the part it showed before when that
// one cannot be shown, else -1.
int16_t choosePart(QWidget* window, const RecordData& record)
{
    // Relies on the tab drawing just before it, because partShowable reads what that drawing
    // noted. With three parts, part 2 shown and only part 1 showable, it stores 1 in FormFormPart
    // and answers 2, so that the caller can hide the elements of part 2.
    FormWindowState& state = formWindowState(window);
    const int16_t formIndex = state.FormFormI;
    if (partShowable(formIndex, state.FormFormPart))
        return -1;
    const auto previous = int16_t(state.FormFormPart);
    const int16_t parts = formPartCount(formAt(formIndex));
    // One past the last part stands for "no part"; it stays when the loop finds nothing showable,
    // and partShowable rejects it on the next call.
    state.FormFormPart = parts;
    for (int16_t part = 0; part < parts; ++part) {
        if (partShowable(formIndex, part)) {
            state.FormFormPart = part;
            break;
        }
    }
    // The tabs were drawn with the old part selected, so they are drawn again for the new one.
    pvDrawFormTabs(window, record);
    return previous;
}

// A picture field holds a stored file. Anything else (a path of an older import, say) shows no
// picture and is left in the record as it is.
void showImageValue(ui::Image& image, const QString& value)
{
    // An empty value has to clear the control here: frLoadPictureValue returns early on it and
    // would leave the previous record's picture standing.
    if (!value.isEmpty() && neIsFileValue(value))
        frLoadPictureValue(&image, value);
    else
        image.setPicture(QImage());
}

// Writes the value by element kind. Where a case casts the control, one that is null or of another
// type fails the cast and is left alone. Value buttons and relation grids are found by
// controlIndex instead. Only the combo case sets comboText.
void showValue(QWidget* window, RecordData& record, int16_t formIndex, int16_t elementIndex,
    int16_t controlIndex, QWidget* control, QString& comboText)
{
    const FormDef& form = formAt(formIndex);
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    const int32_t fieldId = element.Id;
    const auto displayText = [&] { return qeFieldText(record, fieldId, false, false, QString()); };

    switch (element.Kind) {
    case ElImage:
        if (auto* image = dynamic_cast<ui::Image*>(control))
            showImageValue(*image, qeGetData(record, fieldId));
        break;
    case ElText:
        if (auto* box = dynamic_cast<ui::TextBox*>(control)) {
            box->setText(displayText());
            elsTextMatchesFormat(box, formIndex, elementIndex);
        }
        break;
    case ElValueButton:
        showValueButtonValue(window, record, form, element, controlIndex);
        break;
    case ElCombo:
        if (auto* combo = dynamic_cast<ui::ComboBox*>(control)) {
            // The list is filled before showComboValue runs below, so the value is looked up among
            // the items that belong to this record.
            if (ParGetNum(element.Params, QStringLiteral("combo_type")) == 1)
                frFillCombo(window, formIndex, elementIndex, record);
            const bool basedOnField
                = mathSafeVal(ParGet(element.Params, QStringLiteral("base_on")), true) != 0;
            comboText = showComboValue(*combo, qeGetData(record, fieldId), basedOnField);
        }
        break;
    case ElFlag:
        // Only the exact text "1" ticks the box; an empty value or other text shows it unticked.
        if (auto* flag = dynamic_cast<ui::CheckBox*>(control))
            flag->setValue(qeGetData(record, fieldId) == QLatin1String("1") ? 1 : 0);
        break;
    case ElMultiLine:
        if (auto* box = dynamic_cast<ui::TextBox*>(control))
            box->setText(displayText());
        break;
    case ElList:
        if (auto* list = dynamic_cast<ui::ListBox*>(control))
            showListValue(*list, qeGetData(record, fieldId));
        break;
    case ElRelationGrid:
        elsFillRelationGrid(window, record, formIndex, controlIndex, elementIndex);
        break;
    case ElRichText:
        if (auto* box = dynamic_cast<richtext::RichTextBox*>(control))
            showRichTextValue(*box, qeGetData(record, fieldId));
        break;
    case ElHtml:
        if (auto* html = dynamic_cast<HtmlElement*>(control))
            showHtmlElement(*html, element.Params, record);
        break;
    default:
        // Labels, buttons, action texts, shapes and static images hold no value.
        break;
    }
}

} // namespace

void frFillWindow(QWidget* window, RecordData& record)
{
    // Menus are built even when the form area is hidden or the index is invalid, because they
    // depend on the record and not on the form's controls.
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (!formAreaHidden(window) && validFormIndex(formIndex)) {
        FormWindowState& state = formWindowState(window);
        // Forgets which parts were filled for the record shown before. Without this
        // frFillPartValues would find its mark and keep the old values on screen.
        state.FormIsTabSetParSS.clear();
        state.FormTabSetEditParSS.clear();
        pvDrawFormTabs(window, record);
        // Must come after the tabs are drawn and before visibility is applied: it reads the drawn
        // result and stores the part that the next steps use.
        const int16_t previous = choosePart(window, record);
        const auto part = int16_t(state.FormFormPart);
        frApplyPartVisibility(window, record, part, previous);
        frFillPartValues(window, record, part);
        frShowRecordAccess(record, window);
    }
    frBuildRecordMenus(window, record);
    if (isMainWindow(window)) {
        frDrawRecordBar(record);
        frUpdateRecordCount();
    }
}

void frApplyPartVisibility(QWidget* window, const RecordData& record, int16_t part, int16_t previousPart)
{
    // Each element's own rules decide in frApplyElementVisibility, which is not given the part
    // number. When frFillWindow calls this, choosePart has already stored the new part in
    // FormFormPart.
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (!validFormIndex(formIndex))
        return;
    const FormDef& form = formAt(formIndex);
    const int16_t count = formElementCount(form);
    // Takes only the elements that belong to the previous part alone. Those on all parts stay in
    // view and are handled once, by the loop below.
    if (previousPart >= 0) {
        for (int16_t i = 0; i < count; ++i)
            if (elementOnlyOnPart(form, form.Elements[size_t(i)], previousPart))
                frApplyElementVisibility(window, record, frGetElementObj(window, i), i);
    }
    for (int16_t i = 0; i < count; ++i)
        if (elementOnPart(form, form.Elements[size_t(i)], part))
            frApplyElementVisibility(window, record, frGetElementObj(window, i), i);
}

void frFillPartValues(QWidget* window, RecordData& record, int16_t part)
{
    // A form open in the designer shows its elements without record values.
    if (isDesignerWindow(window))
        return;
    const QString partKey = QString::number(part);
    const int16_t formIndex = formWindowState(window).FormFormI;
    // The mark is a "1" under the part's number, so after part 2 is filled the key "2" holds "1"
    // and coming back to that tab costs nothing. Edits made in the controls meanwhile are not
    // overwritten either.
    if (!validFormIndex(formIndex)
        || ParGet(formWindowState(window).FormIsTabSetParSS, partKey) == QLatin1String("1"))
        return;
    {
        // Each formula field notes the fields it reads, to be shown again when they change.
        const FormulaCacheLevel cacheLevel;
        // The tracking value found here is put back at the end of the block, so a fill started
        // from within other formula work does not disturb it.
        const QScopedValueRollback noteReads(gFormulaState.formulaDepTracking, int16_t(-1));
        const FormDef& form = formAt(formIndex);
        for (int16_t i = 0; i < formElementCount(form); ++i) {
            const ElementDef& element = form.Elements[size_t(i)];
            if (elementOnPart(form, element, part))
                frShowFieldValue(window, record, formIndex, element.Id);
        }
    }
    // Marked only after the whole part is shown, so a fill that is left early by an exception is
    // done again next time.
    ParSet(formWindowState(window).FormIsTabSetParSS, partKey, QStringLiteral("1"));
}

QString frShowFieldValue(QWidget* window, RecordData& record, int16_t formIndex, int32_t fieldId)
{
    // Callers may pass a record without knowing whether the window shows it: on a mismatch no
    // control is touched and the answer is "".
    if (record.Id != formWindowState(window).FormRecordID || formAreaHidden(window)
        || !validFormIndex(formIndex))
        return {};
    const FormDef& form = formAt(formIndex);
    const int16_t elementIndex = frElementIndex(fieldId, form);
    // A field that has no element on this form is not an error; there is just nothing to show.
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return {};
    const int16_t kind = form.Elements[size_t(elementIndex)].Kind;
    const int16_t controlIndex = frCtlIndexOfElement(formIndex, kind, elementIndex);
    QWidget* control = frGetObj(window, kind, controlIndex);
    // Setting a control's value raises the same events as typing does. They are ignored until
    // return, so that showing a record is not taken for an edit; the flag then gets its earlier
    // value back, which keeps nested calls working.
    const QScopedValueRollback ignoreEvents(gIgnoreControlEvents, true);
    // Done before the control gets the new value, while the window still matches the record.
    frRememberOldValue(window, record, formIndex, fieldId);
    QString comboText;
    showValue(window, record, formIndex, elementIndex, controlIndex, control, comboText);
    return comboText;
}

void frLoadPictureValue(QWidget* control, const QString& value)
{
    if (value.isEmpty())
        return;
    // The stored file's copy in the open database's copy folder is named after its element id
    // and made once; later shows read it again.
    const QImage picture
        = QImage::fromData(neReadFileBytes(neExtractFileValue(value, -1, QString(), QString())));
    // QImage::fromData gives a null image for bytes it cannot read, and also for no bytes at all,
    // so an empty file ends here too.
    if (picture.isNull()) {
        suMsgBox(txGetText(1011, 0), MsgBoxCritical);
        return;
    }
    // Form elements use ui::Image, but a ui::PictureBox is accepted as well; a control of another
    // type is left unchanged.
    if (auto* image = dynamic_cast<ui::Image*>(control))
        image->setPicture(picture);
    else if (auto* box = dynamic_cast<ui::PictureBox*>(control))
        box->setPicture(picture);
}

} // namespace korva
