/*
 * Decides which controls of a form take input, from the record's access level and the elements'
 * edit rules. frApplyPartEditStates goes through the elements of one part and passes the verdict
 * on each to frSetElementReadOnly, which carries it out in the way the control's kind allows. The
 * window's FormTabSetEditParSS text remembers the parts already done, so showing a part again
 * costs nothing until that text is reset.
 */
#include "forms/EditStates.h"

#include "actions/FormParts.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "report/ReportState.h"
#include "report/RichTextToolbar.h"
#include "store/FolderAccess.h"
#include "store/FormDef.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"

namespace korva {

namespace {

// With the database's "text_lock_style" a read-only text box is greyed out; without it, it stays
// as it looks and only takes no typing.
void setTextReadOnly(ui::TextBox& box, bool readOnly)
{
    // Both properties are set on each call, so nothing is left over from an earlier state.
    // Read-only with the style gives a disabled, unlocked box; read-only without it an enabled,
    // locked one; editable an enabled, unlocked one.
    const bool greyed = readOnly && gProgram.textLockStyle != 0;
    box.setLocked(readOnly && !greyed);
    box.setEnabled(!greyed);
}

bool showsCommonFormula(const ElementDef& element)
{
    constexpr int16_t formulaText = 2;
    // All three conditions must hold; a formula text without the static mark or without compiled
    // code follows the state the caller asks for.
    return element.TextType == formulaText && element.StaticFormula == 1 && element.Formula.CodeCount > 0;
}

} // namespace

void frApplyPartEditStates(QWidget* window, const RecordData& record, int16_t part, int16_t& accessLevel)
{
    if (isDesignerWindow(window))
        return;
    const QString partKey = QString::number(part);
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0 || ParGet(formWindowState(window).FormTabSetEditParSS, partKey) == QLatin1String("1"))
        return;
    // The level found is written back to the caller, who can pass it on for the next part and save
    // another lookup. It is asked on a copy, so the caller's record stays untouched.
    if (accessLevel == -1) {
        RecordData asked = record;
        accessLevel = qeRecordAccess(asked, false, -1, -1);
    }
    const FormDef& form = formAt(formIndex);
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        const ElementDef& element = form.Elements[size_t(i)];
        if (!elementOnPart(form, element, part))
            continue;
        // On a record with level 1 a text field becomes read-only without its rule being asked,
        // while a button is still judged by its rule. From level 2 on the rule decides for both.
        const bool ruleDecides = accessLevel >= accessChange || element.Kind == ElButton;
        frSetElementReadOnly(
            window, record, i, !ruleDecides || !frCanEditElement(record, formIndex, i, false));
    }
    FormWindowState& state = formWindowState(window);
    // The level shares one parameter text with the part marks; part keys are numbers, so "al"
    // cannot clash with them. After part 2 at level 3 the text holds al = 3 and 2 = 1.
    ParSet(state.FormTabSetEditParSS, QStringLiteral("al"), QString::number(accessLevel));
    ParSet(state.FormTabSetEditParSS, partKey, QStringLiteral("1"));
}

void frSetElementReadOnly(QWidget* window, const RecordData&, int16_t elementIndex, bool readOnly)
{
    // Without a form area the main window has no element controls to set.
    if (gFolderViewState.noMainFormArea && isMainWindow(window))
        return;
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return;
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    QWidget* control = frGetElementObj(window, elementIndex);
    if (!control)
        return;
    switch (element.Kind) {
    case ElText:
        // The formula wins over the request: even with readOnly false such a field stays closed to
        // typing.
        if (auto* box = dynamic_cast<ui::TextBox*>(control))
            setTextReadOnly(*box, readOnly || showsCommonFormula(element));
        break;
    case ElMultiLine:
        if (auto* box = dynamic_cast<ui::TextBox*>(control))
            setTextReadOnly(*box, readOnly);
        break;
    case ElCombo:
    case ElFlag:
    case ElList:
    case ElButton:
        // These kinds are disabled outright and do not follow text_lock_style.
        control->setEnabled(!readOnly);
        break;
    case ElRichText:
        if (auto* box = dynamic_cast<richtext::RichTextBox*>(control)) {
            box->setLocked(readOnly);
            // The toolbar belongs to the active box, so locking another box must not switch it
            // off.
            if (gReportState.rtfActiveBox == box)
                rtfEnableToolbar(!readOnly);
        }
        break;
    default:
        // Value buttons, grids and images guard their own changes; the rest take no input.
        break;
    }
}

} // namespace korva
