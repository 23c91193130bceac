/*
 * Takes values from the simple elements' controls into the record, and runs the actions of the
 * action-text box and the button. The change handlers hand storeElementValue a small function that
 * reads the control as text. For multi-line and rich text the rest of the work waits: the
 * control's Tag holds the pending state until the matching commit handler reaches
 * commitTextElement. Flags and lists have no commit step. gIgnoreControlEvents stops both storing
 * and committing, but not the two handlers that run actions.
 */
#include "forms/SimpleElements.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "base/InputBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "forms/ElementOfControl.h"
#include "forms/FieldChange.h"
#include "forms/FormsState.h"
#include "formula/FormulaFields.h"
#include "netwindows/SpellCheck.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"

#include <QScopedValueRollback>
#include <QStringList>

namespace korva {

namespace {

// Stores the value of the element the control shows. A typed change (noPropagation) is only
// marked on the control, to be spread when the control is left; any other change is spread at
// once and runs the field's change events.
template <class Control>
void storeElementValue(QWidget* window, RecordData& record, int16_t kind, int16_t controlIndex,
    bool noPropagation, QString (*valueOf)(const Control&))
{
    if (gIgnoreControlEvents || record.Id == -1)
        return;
    auto* control = dynamic_cast<Control*>(frGetObj(window, kind, controlIndex));
    const ElementDef* element = elementOfControl(window, kind, controlIndex);
    if (!control || !element)
        return;
    // The id is copied first, so nothing after the store depends on the element pointer.
    const int32_t fieldId = element->Id;
    // When the store fails, no mark is set and no event runs; a mark left by earlier typing stays.
    if (!qeSetData(record, fieldId, valueOf(*control), noPropagation, QString()))
        return;
    if (noPropagation)
        control->setTag(changedControlTag);
    else
        qeFieldChanged(window, record, fieldId, false);
}

// Commits the pending change of a multi-line or rich-text control: the spell check when the
// element asks for it (the kind's flag set meanwhile), the selection cleared, the change
// spread, the mark cleared and the field's change events run.
template <class Control>
void commitTextElement(QWidget* window, RecordData& record, int16_t formIndex, int16_t kind,
    int16_t controlIndex, bool& spellChecking)
{
    // The last slot is refused too: with 10 slots, indexes 0 to 8 pass. A commit that arrives
    // while the spell check is still running ends here, because the mark is still set then and the
    // change would be spread twice.
    if (record.Id == -1 || gIgnoreControlEvents || spellChecking || formIndex < 0
        || formIndex + 1 >= formSlots)
        return;
    auto* control = dynamic_cast<Control*>(frGetObj(window, kind, controlIndex));
    // Without the mark nothing is pending, so leaving an untouched control runs no events.
    if (!control || control->Tag() != changedControlTag)
        return;
    const FormDef& form = formAt(formIndex);
    // The cast turns a negative index into a huge one, so the single size test below catches it as
    // well.
    const auto index = size_t(frElementIndexOfCtl(formIndex, kind, controlIndex));
    if (index >= form.Elements.size() || form.Elements[index].Kind != kind)
        return;
    const ElementDef& element = form.Elements[index];
    const int32_t fieldId = element.Id;
    if (ParGetNum(element.Params, QStringLiteral("tspellcheck")) == 1) {
        QScopedValueRollback checking(spellChecking, true);
        checkSpelling(control);
    }
    control->setSelLength(0);
    // The math cache covers the spreading only; it is closed again before the change events run.
    mathCacheBegin();
    frPropagateFieldChange(record, fieldId, false);
    mathCacheEnd();
    // The mark goes before the events run, so a commit that one of them causes finds nothing
    // pending and does not repeat this one.
    control->setTag(QString());
    qeFieldChanged(window, record, fieldId, false);
}

QString multiTextValue(const ui::TextBox& box)
{
    return box.Text();
}

QString richTextValue(const richtext::RichTextBox& box)
{
    return box.Text() + QChar(8) + box.TextRTF();
}

QString flagValue(const ui::CheckBox& flag)
{
    // Every value but 0 counts as checked, so a 2 is stored as "1" too.
    return flag.Value() != 0 ? QStringLiteral("1") : QString();
}

QString listValue(const ui::ListBox& list)
{
    QStringList selected;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i))
            selected << list.List(i);
    // With "a" and "c" selected out of "a", "b", "c" this gives "a", CR LF, "c"; with nothing
    // selected it gives an empty text.
    return selected.join(QStringLiteral("\r\n"));
}

} // namespace

void elsMultiTextChanged(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<ui::TextBox>(window, record, ElMultiLine, controlIndex, true, multiTextValue);
}

void elsCommitMultiText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex)
{
    // Each of the two text kinds has its own flag, so a spell check in a multi-line box does not
    // hold back the commit of a rich-text one.
    commitTextElement<ui::TextBox>(
        window, record, formIndex, ElMultiLine, controlIndex, gFormsState.spellCheckingMultiText);
}

void elsRichTextChanged(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<richtext::RichTextBox>(window, record, ElRichText, controlIndex, true, richTextValue);
}

void elsCommitRichText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex)
{
    commitTextElement<richtext::RichTextBox>(
        window, record, formIndex, ElRichText, controlIndex, gFormsState.spellCheckingRichText);
}

void elsFlagClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<ui::CheckBox>(window, record, ElFlag, controlIndex, false, flagValue);
}

void elsListChanged(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<ui::ListBox>(window, record, ElList, controlIndex, false, listValue);
}

void elsActionTextKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode)
{
    if (keyCode != ui::vk::Return)
        return;
    auto* box = dynamic_cast<ui::TextBox*>(frGetObj(window, ElActionText, controlIndex));
    const ElementDef* element = elementOfControl(window, ElActionText, controlIndex);
    if (!box || !element)
        return;
    const QString typed = box->Text();
    VarStore vars;
    pvSetVar(vars, QStringLiteral("input"), typed);
    if (ParGetNum(element->Params, QStringLiteral("at_type")) == 0) {
        // The answer has to be queued before the action line runs, since the input box it is meant
        // for opens during that run.
        gProgram.queuedInputCount = 1;
        gProgram.queuedInputText = typed;
    }
    // Emptied before the action runs, so that a text the action itself puts into the box is kept.
    box->setText(QString());
    // The element may go while its action runs (a form built again): its action is copied.
    const QString action = ParGet(element->Params, QStringLiteral("action"));
    pvRunActionLine(action, record, window, vars, false, false);
    // An answer that no input box took is dropped here, or a later, unrelated one could receive
    // it.
    gProgram.queuedInputCount = 0;
    // The control is looked up again because box may point to one that went while the action ran.
    suSafeSetFocus(dynamic_cast<ui::TextBox*>(frGetObj(window, ElActionText, controlIndex)));
}

void elsButtonClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    const ElementDef* element = elementOfControl(window, ElButton, controlIndex);
    if (!element)
        return;
    // Copied for the same reason as in elsActionTextKeyPress: the running action may rebuild the
    // form that owns the element.
    const QString action = ParGet(element->Params, QStringLiteral("action"));
    pvRunActionLineSimple(action, record, window, false);
}

} // namespace korva
