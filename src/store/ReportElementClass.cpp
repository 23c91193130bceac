/*
 * Sorts a report element into a small content class from its kind or, for kind 1, from the kind of
 * the form element its field property names. The form is the area's own unless the element's
 * properties name another source, and property texts become whole numbers through one shared
 * conversion.
 */
#include "store/ReportElementClass.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ReportModel.h"
#include "store/ValueType.h"

namespace korva {

int32_t repElementNumber(const QString& text)
{
    // A value outside the int32_t range gives 0, since casting it would be undefined: 3000000000
    // gives 0.
    const double value = roundHalfEven(mathSafeVal(text, false));
    return value < INT32_MIN || value > INT32_MAX ? 0 : int32_t(value);
}

int16_t repElementContentClass(const ReportArea& area, int32_t elementIndex)
{
    if (elementIndex < 0 || size_t(elementIndex) >= area.Elements.size())
        return 0;
    const ReportElement& element = area.Elements[size_t(elementIndex)];
    switch (element.Kind) {
    case 4:
    case 5:
    case 6:
        return 2;
    case 1:
        break;
    default:
        return 0;
    }
    // A record type that no form has reads the empty slot before the first form: a label.
    const int16_t formIndex = frFormIndex(repElementSourceForm(element, area.FormId));
    const int32_t fieldId = repElementNumber(ParGet(element.Props, QStringLiteral("field")));
    const FormDef& form = formAt(formIndex);
    const int16_t at = frElementIndex(fieldId, form);
    // A field the form lacks is treated as a label element.
    switch (at < 0 ? int16_t(ElLabel) : form.Elements[size_t(at)].Kind) {
    case 0:
        return 1;
    case 9:
        return 3;
    case 13:
        return 4;
    default:
        return 0;
    }
}

int32_t repElementSourceForm(const ReportElement& element, int32_t defaultFormId)
{
    if (repElementNumber(ParGet(element.Props, QStringLiteral("rec_source"))) == 0)
        return defaultFormId;
    return repElementNumber(ParGet(element.Props, QStringLiteral("rec_source_form")));
}

} // namespace korva
