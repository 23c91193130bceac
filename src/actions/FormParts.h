// Which of a form's elements lie on which of its parts.
#pragma once

#include <cstdint>

namespace korva {

struct ElementDef;
struct FormDef;

// The elements and parts in use (the lists may hold spare entries past them).
int16_t formElementCount(const FormDef& form);
int16_t formPartCount(const FormDef& form);
// Whether the element shows on the part: elements of part id 0 lie on every part. The part count
// (or any index outside the parts) stands for no part, which only those elements lie on.
bool elementOnPart(const FormDef& form, const ElementDef& element, int32_t part);
// Whether the element lies on exactly that part (not on all parts).
bool elementOnlyOnPart(const FormDef& form, const ElementDef& element, int32_t part);

} // namespace korva
