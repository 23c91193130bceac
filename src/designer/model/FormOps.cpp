#include "designer/model/FormOps.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/window/DesignerForm.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"
#include "store/NewObjects.h"
#include "store/RecordElement.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t layoutSlotsPerPass = 4096;
const QString copiedFormSuffix = QStringLiteral(" (copy)");

bool keyNamesForm(const QString& params, const char* key, int32_t formId)
{
    return mathSafeVal(ParGet(params, QLatin1String(key)), true) == formId;
}

enum class FormRecords { None, Some, Unreadable };

// Whether records of the form exist, from the engine's directory of elements rather than the
// folder tree, so that records the user cannot open, or that no folder lists, count too. A
// record whose form cannot be read might be one of this form's: that answers Unreadable.
FormRecords recordsOfForm(int32_t formId)
{
    int32_t elementNumber = 0;
    engine::ffProGetElN(elementNumber);
    std::vector<engine::ElementSlot> slots;
    for (int32_t first = 1; first < elementNumber; first += layoutSlotsPerPass) {
        const int32_t last = std::min(first + layoutSlotsPerPass - 1, elementNumber - 1);
        engine::ffProGetLayoutRange(first, last, slots);
        if (slots.size() != size_t(last - first + 1))
            return FormRecords::Unreadable;
        for (int32_t id = first; id <= last; ++id) {
            const engine::ElementSlot& slot = slots[size_t(id - first)];
            if (!slot.live || slot.kind != recordTag)
                continue;
            // Stored form: tag, id, form id, ...
            int32_t readable = 0, tag = 0, storedId = 0, storedForm = 0;
            engine::ffReadElBegin(id, readable);
            if (readable != 1)
                return FormRecords::Unreadable;
            engine::ffIn4(tag);
            engine::ffIn4(storedId);
            engine::ffIn4(storedForm);
            if (engine::ffReadElEnd() != engine::StreamError::None || storedId != id)
                return FormRecords::Unreadable;
            if (storedForm == formId)
                return FormRecords::Some;
        }
    }
    return FormRecords::None;
}

// The first element of any form that refers to the form: a multi-relational grid showing its
// records or a relational field linking to them. False when none does.
bool findReferringElement(int32_t formId, QString& formName, QString& elementName)
{
    for (int32_t f = 0; f < gDatabase.head.FormCount; ++f) {
        const FormDef& form = formAt(f);
        for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
            const ElementDef& element = form.Elements[size_t(i)];
            if ((element.Kind == ElRelationGrid && keyNamesForm(element.Params, "ts_form_id", formId))
                || (element.Kind == ElValueButton && keyNamesForm(element.Params, "rel_rectype", formId))) {
                formName = form.Name;
                elementName = element.Name;
                return true;
            }
        }
    }
    return false;
}

// True when the form may be deleted; otherwise the user was told why.
bool formMayBeDeleted(int32_t formId)
{
    if (gDatabase.head.FormCount == 1) {
        suMsgBox(txGetText(552, 1), MsgBoxOkOnly | MsgBoxInformation);
        return false;
    }
    switch (recordsOfForm(formId)) {
    case FormRecords::None:
        break;
    case FormRecords::Some:
        suMsgBox(txGetText(554, 0), MsgBoxOkOnly | MsgBoxInformation);
        return false;
    case FormRecords::Unreadable:
        suMsgBox(txGetText(554, 3), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    QString formName, elementName;
    if (findReferringElement(formId, formName, elementName)) {
        QString message = glFillPlaceholder(txGetText(554, 1), formName);
        glReplaceNoCase(message, QStringLiteral("[*2]"), elementName, false);
        suMsgBox(message, MsgBoxOkOnly | MsgBoxInformation);
        return false;
    }
    return true;
}

// Removes what belonged to the form and the form itself. From the last entry to the first, so
// that each deletion closes its gap without skipping the next entry.
void deleteFormAndItsObjects(int16_t index, int32_t formId)
{
    for (int32_t k = gDatabase.reportStyleCount - 1; k >= 0; --k)
        if (keyNamesForm(gDatabase.reportStyles[size_t(k)].Options, "formid", formId))
            repDeleteReportStyle(k);
    for (int32_t later = index; later + 1 < gDatabase.head.FormCount; ++later)
        formAt(later) = formAt(later + 1);
    --gDatabase.head.FormCount;
    // The slot past the last form is empty, so nothing finds the deleted form there.
    formAt(gDatabase.head.FormCount) = FormDef {};
    for (int16_t k = int16_t(gDatabase.head.SavedQueryCount - 1); k >= 0; --k)
        if (gDatabase.head.SavedQueries[size_t(k)].FormId == formId)
            frDeleteSavedQuery(k, true);
    for (int16_t k = int16_t(gDbHead.TableStyleCount - 1); k >= 0; --k)
        if (keyNamesForm(gDbHead.TableStyles[size_t(k)], "ts_form_id", formId))
            frDeleteTableStyle(k);
    neAddFirstSavedQuery(formAt(0).Id);
}

} // namespace

bool edAddForm(bool noShow, const QString& name)
{
    if (gDatabase.head.FormCount >= formLimit) {
        suMsgBox(txGetText(810, 0) + QString::number(formLimit) + txGetText(810, 1),
            MsgBoxOkOnly | MsgBoxCritical);
        return false;
    }
    const int32_t n = gDatabase.head.FormCount;
    neInitNewForm(n);
    if (!name.isEmpty())
        formAt(n).Name = name;
    ++gDatabase.head.FormCount;
    if (noShow)
        return true;
    if (DesignerForm* designer = loadedDesignerForm()) {
        designer->SetFormsList();
        frSet(designer, int16_t(n), true);
    }
    glSelectDesignerObject(-1, 0);
    edShowSelectionProperties();
    return true;
}

void edCloneForm()
{
    const int16_t source = gCurFormIndex;
    if (source < 0 || source >= gDatabase.head.FormCount)
        return;
    // What the panel holds of the shown object goes into the form before it is copied.
    edStorePropertyPanel();
    if (!edAddForm(true, QString()))
        return;
    const int32_t n = gDatabase.head.FormCount - 1;
    const int32_t newId = formAt(n).Id;
    formAt(n) = formAt(source);
    formAt(n).Name += copiedFormSuffix;
    formAt(n).Id = newId;
    if (DesignerForm* designer = loadedDesignerForm()) {
        designer->SetFormsList();
        frSet(designer, int16_t(n), true);
    }
    glPlaceSelectionHandles();
    edShowSelectionProperties();
}

void edDeleteForm()
{
    const int16_t index = gCurFormIndex;
    if (index < 0 || index >= gDatabase.head.FormCount)
        return;
    const int32_t formId = formAt(index).Id;
    if (!formMayBeDeleted(formId))
        return;
    if (suMsgBox(txGetText(553, 0), MsgBoxYesNo | MsgBoxCritical) != AnswerYes)
        return;
    deleteFormAndItsObjects(index, formId);
    suShowProgress(200);
    // The panel still holds the deleted form's object: pointing it past the last form keeps the
    // next switch from writing it into the form that took the deleted one's place.
    gDesignerState.propFormIndex = int16_t(gDatabase.head.FormCount);
    if (DesignerForm* designer = loadedDesignerForm()) {
        designer->SetFormsList();
        frSet(designer, 0, true);
    }
    // The selection may name an element of the deleted form: the form shown is selected.
    glSelectDesignerObject(-1, 0);
}

} // namespace korva
