/*
 * Turns a report element into a short readable caption according to its kind. repElementCaption
 * picks the source: stored text, a field's name, a formula, a special value's name or a fixed
 * word. In "tip" mode it adds a prefix for the kind and leaves formulas unshortened. What cannot
 * be named gives an empty text instead of an error.
 */
#include "report/ElementCaption.h"

#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ReportModel.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QRegularExpression>

namespace korva {

namespace {

QString elementFieldName(const ReportElement& element, const ReportArea& area)
{
    // The field is looked up in the element's source form, which need not be the area's own form.
    // If that form is not found, the name is empty.
    const int16_t formIndex = frFormIndex(repElementSourceForm(element, area.FormId));
    if (formIndex < 0)
        return {};
    return frGetElement(repElementNumber(ParGet(element.Props, QStringLiteral("field"))), formAt(formIndex)).Name;
}

QString specialValueName(const ReportElement& element)
{
    const double spec = mathSafeVal(ParGet(element.Props, QStringLiteral("spec")), false);
    // These two values take their name from the element's own properties, and 14 does so from
    // another key, so they are handled before the table lookup.
    if (spec == 0 || spec == 8)
        return ParGet(element.Props, QStringLiteral("specname"));
    if (spec == 14)
        return ParGet(element.Props, QStringLiteral("specvar"));
    // The range is tested before the conversion to int. A fraction such as 2.5 becomes 2, differs
    // from the original and gives no name.
    if (spec < 0 || spec > 14 || spec != double(int(spec)))
        return {};
    return txGetText(1505, int16_t(spec)).mid(1); // its first character is the value's class letter
}

// The totals that the report-style builder and the grouping set-up make read as their operation
// and field, "Sum(Price)", rather than as the formula's text: the designer's narrow boxes would
// show no more than the function's name. Any other formula is shown as it is written.
QString formulaCaption(const QString& formula)
{
    // repMathOp(|Price|, |Sum|) captures Price and then Sum, and the two are swapped to give
    // "Sum(Price)". The pattern must match the whole formula, so a total with anything added, such
    // as "+ 1", is shown as written.
    static const QRegularExpression total(
        QStringLiteral(R"(^\s*(?:rep|sub)MathOp\(\|([^|]*)\|\s*,\s*\|([^|]*)\|\s*\)\s*$)"));
    const QRegularExpressionMatch match = total.match(formula);
    return match.hasMatch() ? match.captured(2) + QLatin1Char('(') + match.captured(1) + QLatin1Char(')') : formula;
}

} // namespace

int32_t repElementPlainNumber(const QString& text)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The limits are checked on the
    // double, because converting an out-of-range value to int32_t is undefined.
    const double value = roundHalfEven(val(text));
    return value < INT32_MIN || value > INT32_MAX ? 0 : int32_t(value);
}

int16_t repFieldRelatedFormIndex(const QString& props, int32_t formId)
{
    // Two lookups are chained: the element's "field" finds the field's definition in the given
    // form, and that field's "rel_rectype" names the form whose index is returned.
    const int32_t fieldId = repElementPlainNumber(ParGet(props, QStringLiteral("field")));
    const ElementDef field = frGetElement(fieldId, formAt(frFormIndex(formId)));
    return frFormIndex(repElementNumber(ParGet(field.Params, QStringLiteral("rel_rectype"))));
}

QString repElementCaption(int32_t elementIndex, const ReportArea& area, const QString& mode)
{
    if (elementIndex < 0 || size_t(elementIndex) >= area.Elements.size())
        return {};
    const ReportElement& element = area.Elements[size_t(elementIndex)];
    QString caption;
    QString prefix;
    switch (element.Kind) {
    case 0:
        caption = ParGet(element.Props, QStringLiteral("text"));
        prefix = QStringLiteral("TEXT: ");
        break;
    case 1:
        caption = elementFieldName(element, area);
        prefix = QStringLiteral("DATA: ");
        break;
    case 2:
        caption = neFormulaText(element.Extra); // the stored formula value
        // A tip shows the full formula; other modes get the short form of a total.
        if (mode != QLatin1String("tip"))
            caption = formulaCaption(caption);
        prefix = QStringLiteral("MATH: ");
        break;
    case 3:
        caption = specialValueName(element);
        prefix = QStringLiteral("SPEC: ");
        break;
    case 4:
        caption = QStringLiteral("Image");
        prefix = QStringLiteral("IMAG: ");
        break;
    case 5:
        caption = QStringLiteral("Figura");
        prefix = QStringLiteral("FIGU: ");
        break;
    default:
        // An unknown kind returns here, so even a tip stays empty rather than showing a bare
        // prefix.
        return {};
    }
    return mode == QLatin1String("tip") ? prefix + caption : caption;
}

} // namespace korva
