/*
 * Counts a form's usable elements and parts and tells which part an element lies on.
 */
#include "actions/FormParts.h"

#include "store/FormDef.h"

#include <algorithm>

namespace korva {

int16_t formElementCount(const FormDef& form)
{
    // A count of 12 over a list of 10 gives 10, and a negative one gives 0.
    return int16_t(std::clamp<qsizetype>(form.ElementCount, 0, qsizetype(form.Elements.size())));
}

int16_t formPartCount(const FormDef& form)
{
    return int16_t(std::clamp<qsizetype>(form.SheetCount, 0, qsizetype(form.Sheets.size())));
}

bool elementOnlyOnPart(const FormDef& form, const ElementDef& element, int32_t part)
{
    // The range test must precede the index: with 3 parts, part 3 gives false without reading
    // Sheets.
    return element.SheetId != 0 && part >= 0 && part < formPartCount(form)
        && element.SheetId == form.Sheets[size_t(part)].Id;
}

bool elementOnPart(const FormDef& form, const ElementDef& element, int32_t part)
{
    return element.SheetId == 0 || elementOnlyOnPart(form, element, part);
}

} // namespace korva
