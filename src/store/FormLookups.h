// Lookups in the forms table by form and element id.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ElementDef;
struct FormDef;

// The index of the element in the form's element list; -1 when absent.
int16_t frElementIndex(int32_t elementId, const FormDef& form);

// The form's name; "" when no form has the id.
QString formNameOfId(int32_t formId);

// A copy of the element; an unnamed label when the form has no such element.
ElementDef frGetElement(int32_t elementId, const FormDef& form);

// The element's kind and the index of its control among the window's controls of that kind
// (valid once the field cache is built); both -1 when absent.
void frElementCtl(int32_t elementId, const FormDef& form, int16_t& kind, int16_t& controlIndex);

// "*id,kind,length of the name:name,index" for every element in order: forms with the same
// signature have the same elements, with the same ids, kinds and names, in the same order. It is
// compared between forms in memory and never stored.
QString frFormSignature(const FormDef& form);

// The element's name; "???" when the form has no such element.
QString frElementName(int32_t elementId, int32_t formId);

// The element's kind (0..14) and parameter string; false when the form has no such element.
[[nodiscard]] bool elementKindAndParams(int32_t formId, int32_t elementId, int16_t& kind, QString& params);

// The id of the form with that name (compared without regard to case); -1 when none has it.
int32_t formIdByName(const QString& name);

// The id of the form at that index of gForms; -1 for no form.
int32_t formIdAt(int16_t formIndex);

// True when a form has the id; and when it has an element of that id.
bool neFormExists(int32_t formId);
bool neFormHasElement(int32_t formId, int32_t elementId);

} // namespace korva
