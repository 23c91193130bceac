/*
 * Copies, cuts, pastes and deletes elements of the form at gCurFormIndex. Gathering turns the
 * selection into two parallel lists, records and default-value texts, and copying stores these
 * with the id of the source form and the path of its database. Pasting compares that origin with
 * the current form to decide whether the copied ids may be kept. The clipboard's count lives in
 * gDesignerState, apart from the lists, so copying and resetting set both. Every deletion goes
 * through edDeleteElement, which can refuse.
 */
#include "designer/model/DesignerClipboard.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/ElementCreation.h"
#include "designer/window/DesignerForm.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "formula/FormDefaults.h"
#include "platform/ui/PictureBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NewObjects.h"

#include <QHash>

namespace korva {

namespace {

// The copied element records, whole, and their default values, at the same index.
std::vector<ElementDef> gClipboardElements;
std::vector<QString> gClipboardDefaults;
// The database and the form the clipboard was filled from.
QString gClipboardDbPath;
int32_t gClipboardFormId = 0;

constexpr int32_t pasteOffsetTwips = 200; // twips right and down
constexpr int32_t pastedIdMargin = 5; // the next element id stays this far past a pasted id
// The doings of value fields with a button that relations use.
constexpr int16_t doingRelationalField = 3;
constexpr int16_t doingLookupField = 4;

int16_t valueButtonDoing(const ElementDef& element)
{
    return int16_t(mathSafeVal(ParGet(element.Params, QStringLiteral("doing")), true));
}

int32_t lookupPartnerId(const ElementDef& element)
{
    return int32_t(mathSafeVal(ParGet(element.Params, QStringLiteral("rel2_rel")), true));
}

// The visible frame is what tells a multi-selection from a single one; without a loaded designer
// window there is none.
bool multiSelectionFrameShown()
{
    const DesignerForm* designer = loadedDesignerForm();
    return designer && designer->msSelPic->Visible();
}

// Turns an index outside the database's form count into -1, so that callers need only test for a
// negative value.
int16_t designerFormIndex()
{
    return gCurFormIndex >= 0 && gCurFormIndex < gDatabase.head.FormCount ? gCurFormIndex : int16_t(-1);
}

// Looks only at the slots before the given one, because that slot already holds the pasted record
// and would match its own id.
bool idTakenBeforeSlot(const FormDef& form, int16_t slot, int32_t id)
{
    for (int16_t i = 0; i < slot; ++i)
        if (form.Elements[size_t(i)].Id == id)
            return true;
    return false;
}

// A pasted relational lookup stays only when its relational field is in the form.
bool pastedLookupKeepsPartner(int16_t f, const ElementDef& element)
{
    if (element.Kind != ElValueButton || valueButtonDoing(element) != doingLookupField)
        return true;
    const FormDef& form = formAt(f);
    const int32_t partnerId = lookupPartnerId(element);
    // A missing partner is reported to the user; a partner of an unsuitable kind makes the
    // function return false without a message.
    if (!neFormHasElement(form.Id, partnerId)) {
        suMsgBox(txGetText(195, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    const ElementDef partner = frGetElement(partnerId, form);
    return partner.Kind == ElRelationGrid
        || (partner.Kind == ElValueButton && valueButtonDoing(partner) == doingRelationalField);
}

} // namespace

void edGatherSelection(std::vector<ElementDef>& elements, std::vector<QString>& defaults)
{
    elements.clear();
    defaults.clear();
    const int16_t f = designerFormIndex();
    if (f < 0)
        return;
    const FormDef& form = formAt(f);
    const auto take = [&](int16_t i) {
        elements.push_back(form.Elements[size_t(i)]);
        defaults.push_back(ieGetFormulaText(form, form.Elements[size_t(i)].Id));
    };
    if (multiSelectionFrameShown()) {
        // Runs downwards: with elements 1, 3 and 4 selected the lists hold 4, 3, 1. Pasting adds
        // them in that order, and edDeleteSelection reads them backwards.
        for (int16_t i = int16_t(form.ElementCount - 1); i >= 0; --i)
            if (multiSelected(i))
                take(i);
    } else if (gDesignerState.selElementKind != -1 && gDesignerState.selElementIndex >= 0
        && gDesignerState.selElementIndex < form.ElementCount) {
        take(gDesignerState.selElementIndex);
    }
}

void edCopySelection()
{
    // The lists are cleared before anything is gathered, so copying with nothing selected empties
    // the clipboard.
    edGatherSelection(gClipboardElements, gClipboardDefaults);
    gDesignerState.clipboardCount = int16_t(gClipboardElements.size());
    const int16_t f = designerFormIndex();
    gClipboardFormId = f < 0 ? 0 : formAt(f).Id;
    gClipboardDbPath = gDatabase.head.FilePath;
    glUpdatePasteEnabled();
}

void edCutSelection()
{
    // The copy comes first because deletion removes the records it reads. An element whose
    // deletion is refused stays in the form and is on the clipboard as well.
    edCopySelection();
    edDeleteSelection();
}

void edDeleteSelection()
{
    const int16_t f = designerFormIndex();
    if (f < 0)
        return;
    std::vector<ElementDef> selected;
    std::vector<QString> defaults;
    edGatherSelection(selected, defaults);
    // From the last gathered to the first: in ascending order of the indexes they had.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // The index is looked up anew by id each time, because every deletion may move the last
        // element into the freed slot and so make earlier indexes stale.
        int16_t index = frElementIndex(it->Id, formAt(f));
        if (index >= 0)
            edDeleteElement(f, index);
    }
    glSelectDesignerObject(-1, 0);
    // edDeleteElement leaves the canvas alone, so one redraw after the loop covers all the
    // deletions.
    if (DesignerForm* designer = loadedDesignerForm())
        frSet(designer, f, true);
}

void edPasteClipboard()
{
    const int16_t f = designerFormIndex();
    if (f < 0)
        return;
    DesignerForm* designer = loadedDesignerForm();
    // Form ids repeat between databases: the same id in another database is another form.
    const bool backIntoSource
        = formAt(f).Id == gClipboardFormId && gDatabase.head.FilePath == gClipboardDbPath;
    std::vector<ElementDef> pasted;
    // The pasted elements whose id changed: a lookup pasted with its relational field follows it.
    QHash<int32_t, int32_t> newIds;
    for (int16_t k = 0; k < gDesignerState.clipboardCount && size_t(k) < gClipboardElements.size(); ++k) {
        const ElementDef& copied = gClipboardElements[size_t(k)];
        // The first element that cannot be added ends the whole paste; those pasted before it stay
        // in the form.
        if (!glCanAddElement(f, copied.Kind, false))
            break;
        FormDef& form = formAt(f);
        const int16_t s = std::max<int16_t>(form.ElementCount, 0);
        // The slot is initialised only to obtain a fresh id. That id must be read now, because the
        // copied record is about to overwrite the whole slot.
        neInitElement(f, s, copied.Kind);
        const int32_t freshId = form.Elements[size_t(s)].Id;
        ++form.ElementCount;
        ElementDef& element = form.Elements[size_t(s)];
        element = copied;
        // A copied id is kept only back in its own form, where records hold its values; in
        // another form an id once used by a deleted field would bring that field's values back.
        if (!backIntoSource || idTakenBeforeSlot(form, s, element.Id)) {
            // After a copy the original still holds its id, so even a paste into the source form
            // takes the fresh one. After a cut the id is free again and is kept.
            newIds.insert(element.Id, freshId);
            element.Id = freshId;
        }
        // Keeps later ids clear of a pasted one: with NextElementId at 38, a pasted id of 40
        // raises it to 45.
        if (element.Id >= form.NextElementId)
            form.NextElementId = element.Id + pastedIdMargin;
        // Only the pasted record is shifted, not the clipboard's, so pasting twice into a form
        // puts both copies in the same place.
        element.Left += pasteOffsetTwips;
        element.Top += pasteOffsetTwips;
        element.SheetId = designerSheetId(form);
        if (element.Kind == ElValueButton && valueButtonDoing(element) == doingLookupField) {
            // If field 7 was pasted as 21 earlier in this loop, a lookup that names 7 is made to
            // name 21. Without an entry the parameter stays as copied.
            const auto moved = newIds.constFind(lookupPartnerId(element));
            if (moved != newIds.cend())
                ParSet(element.Params, QStringLiteral("rel2_rel"), QString::number(moved.value()));
        }
        if (!pastedLookupKeepsPartner(f, formAt(f).Elements[size_t(s)])) {
            // Lowering the count gives the slot back, and the next round writes over the rejected
            // record.
            --formAt(f).ElementCount;
            continue;
        }
        const ElementDef& kept = formAt(f).Elements[size_t(s)];
        ieSetFormulaText(formAt(f), kept.Id,
            size_t(k) < gClipboardDefaults.size() ? gClipboardDefaults[size_t(k)] : QString());
        pasted.push_back(kept);
    }
    if (designer)
        frSet(designer, f, true);
    glSelectElements(int16_t(pasted.size()), pasted);
}

void edDeleteElement(int16_t f, int16_t& i)
{
    if (f < 0 || f >= gDatabase.head.FormCount)
        return;
    FormDef& form = formAt(f);
    if (i < 0 || i >= form.ElementCount || size_t(i) >= form.Elements.size())
        return;
    const ElementDef& element = form.Elements[size_t(i)];
    // A form keeps at least one text element, since the main field is chosen from that kind
    // further down.
    if (element.Kind == ElText && frCountElementsOfKind(f, ElText) == 1) {
        suMsgBox(txGetText(640, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    // An element that another one names in "rel2_rel" cannot go, as the other would point at a
    // missing id. The message names the first such element.
    for (int16_t j = 0; j < form.ElementCount; ++j) {
        const ElementDef& other = form.Elements[size_t(j)];
        if (j != i && lookupPartnerId(other) == element.Id) {
            suMsgBox(glFillPlaceholder(txGetText(554, 2), other.Name), MsgBoxOkOnly | MsgBoxInformation);
            return;
        }
    }
    // The question is asked only when the element holds data, and any answer but OK keeps it.
    if (neElementHoldsData(element, false)
        && suMsgBox(glFillPlaceholder(txGetText(670, 0), element.Name), MsgBoxOkCancel | MsgBoxExclamation)
            != AnswerOk)
        return;
    // Element order is not kept: the last element takes the deleted one's place.
    FormDef& changed = formAt(f);
    // The id is read before the move below, which may put another element's record in this slot.
    const int32_t deletedId = changed.Elements[size_t(i)].Id;
    const int16_t last = int16_t(changed.ElementCount - 1);
    if (i != last)
        changed.Elements[size_t(i)] = changed.Elements[size_t(last)];
    // Only the count shrinks, not the vector, so ElementCount and not Elements.size() marks the
    // end of the form's elements.
    changed.ElementCount = last;
    // A deleted main field is replaced by the first text element. The search must follow the move
    // and the new count, so that the index it returns fits the list as it now stands.
    if (deletedId == changed.MainFieldId && changed.ElementCount > 0)
        changed.MainFieldId = changed.Elements[size_t(frElementIndexOfCtl(f, ElText, 0))].Id;
}

void resetDesignerClipboard()
{
    gDesignerState.clipboardCount = 0;
    gClipboardElements.clear();
    gClipboardDefaults.clear();
    gClipboardFormId = 0;
    gClipboardDbPath.clear();
}

} // namespace korva
