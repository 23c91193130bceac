/*
 * Finds forms and elements by id or name through linear searches of the forms table. Lookups that
 * start from a form id go through frFormIndex, and those for one element through frElementIndex,
 * where a negative index means absent. Each function turns that into its own answer for absence,
 * such as an empty text, three question marks or -1.
 */
#include "store/FormLookups.h"

#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

namespace korva {

namespace {

// The pointer leads into the live forms table, so it must not be kept across a change of the forms
// or of the form's element list.
const ElementDef* findElement(int32_t formId, int32_t elementId)
{
    const int16_t index = frFormIndex(formId);
    if (index < 0)
        return nullptr;
    const FormDef& form = formAt(index);
    const int16_t at = frElementIndex(elementId, form);
    return at < 0 ? nullptr : &form.Elements[size_t(at)];
}

} // namespace

int16_t frElementIndex(int32_t elementId, const FormDef& form)
{
    // Bounded by the count and by the list's length, since a list may hold spare slots behind its
    // ElementCount entries. With a repeated id the first element wins.
    for (int i = 0; i < form.ElementCount && i < int(form.Elements.size()); ++i)
        if (form.Elements[size_t(i)].Id == elementId)
            return int16_t(i);
    return -1;
}

ElementDef frGetElement(int32_t elementId, const FormDef& form)
{
    const int16_t at = frElementIndex(elementId, form);
    if (at >= 0)
        return form.Elements[size_t(at)];
    ElementDef none;
    none.Kind = ElLabel;
    return none;
}

void frElementCtl(int32_t elementId, const FormDef& form, int16_t& kind, int16_t& controlIndex)
{
    const int16_t at = frElementIndex(elementId, form);
    kind = at < 0 ? int16_t(-1) : form.Elements[size_t(at)].Kind;
    controlIndex = at < 0 ? int16_t(-1) : form.Elements[size_t(at)].KindOrdinal;
}

QString frFormSignature(const FormDef& form)
{
    QString signature;
    for (int i = 0; i < form.ElementCount && i < int(form.Elements.size()); ++i) {
        // Element 12 of kind 2 named City at index 0 adds *12,2,4:City,0 to the signature.
        const ElementDef& e = form.Elements[size_t(i)];
        // The name goes with its length: names may hold any character, the delimiters too.
        signature += u'*' + QString::number(e.Id) + u',' + QString::number(e.Kind) + u','
            + QString::number(e.Name.size()) + u':' + e.Name + u',' + QString::number(i);
    }
    return signature;
}

QString formNameOfId(int32_t formId)
{
    const int16_t index = frFormIndex(formId);
    return index < 0 ? QString() : formAt(index).Name;
}

QString frElementName(int32_t elementId, int32_t formId)
{
    const ElementDef* element = findElement(formId, elementId);
    return element ? element->Name : QStringLiteral("???");
}

bool elementKindAndParams(int32_t formId, int32_t elementId, int16_t& kind, QString& params)
{
    const ElementDef* element = findElement(formId, elementId);
    kind = element ? element->Kind : int16_t(-1);
    params = element ? element->Params : QString();
    return element != nullptr;
}

int32_t formIdByName(const QString& name)
{
    // Form i lies in slot i + 1, hence the second bound. When two names differ only in case, the
    // form with the lower index is found.
    for (int i = 0; i < gDatabase.head.FormCount && i + 1 < formSlots; ++i)
        if (formAt(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return formAt(i).Id;
    return -1;
}

int32_t formIdAt(int16_t formIndex)
{
    return formIndex >= 0 && formIndex < gDatabase.head.FormCount && formIndex + 1 < formSlots
        ? formAt(formIndex).Id
        : -1;
}

bool neFormExists(int32_t formId) { return frFormIndex(formId) >= 0; }

bool neFormHasElement(int32_t formId, int32_t elementId) { return findElement(formId, elementId) != nullptr; }

} // namespace korva
