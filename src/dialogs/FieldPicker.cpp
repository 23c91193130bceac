/*
 * Collects the fields of one form that suit a wanted kind and lets the user pick one from a list.
 * The kind comes as a name or as a code that is first turned into a name; an element is listed
 * when the kind's filter admits it and it is also of a sort that can be offered. With nothing to
 * list, the user gets a message and the current field stays. The tag of SelectFieldForm's Cancel
 * button tells the caller about such an outcome.
 */
#include "dialogs/FieldPicker.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

#include <array>

namespace korva {

namespace {

struct FieldKind {
    int16_t code;
    const char* name;
};

// The kind codes of typed parameters that name a field filter.
constexpr std::array<FieldKind, 9> fieldKinds{{
    {108, "simple"},
    {112, "editable"},
    {113, "editable+mr"},
    {114, "mr"},
    {121, "onlyrel"},
    {123, "root_field"},
    {132, "spelltext"},
    {133, "image"},
    {143, "selctable_field"},
}};

// A code that is not in the table gives an empty name, which suPickField takes as no filter.
QString kindNameOfCode(int16_t code)
{
    for (const FieldKind& kind : fieldKinds)
        if (kind.code == code)
            return QLatin1String(kind.name);
    return {};
}

int32_t fieldDoing(const ElementDef& element) { return ParGetNum(element.Params, QStringLiteral("doing")); }

// Whether the kind's filter admits the element; a name that is no filter admits every element.
bool fieldKindAdmits(const QString& kindName, int16_t formIndex, const ElementDef& element)
{
    const int16_t kind = element.Kind;
    // Looked up on demand, as only the "simple" and "spelltext" filters depend on the value type.
    const auto valueType = [&] { return qeValueType(formIndex, element.Id, false); };
    if (kindName == QLatin1String("simple")) {
        if (kind == ElRelationGrid)
            return false;
        const int type = valueType();
        // A multi-line element passes whatever its value type is; the others need one of the
        // listed types.
        return kind == ElMultiLine || type == vtText || type == vtDate || type == vtCheck || type == vtTime
            || type == vtNumber || type == vtFormula;
    }
    if (kindName == QLatin1String("editable"))
        return neElementHoldsData(element, true);
    if (kindName == QLatin1String("editable+mr"))
        return neElementHoldsData(element, true) || kind == ElRelationGrid;
    if (kindName == QLatin1String("mr"))
        return kind == ElRelationGrid;
    // Value buttons are told apart by their "doing" parameter: 3 counts as a relation here, 6 as a
    // root field below.
    if (kindName == QLatin1String("onlyrel"))
        return kind == ElRelationGrid || (kind == ElValueButton && fieldDoing(element) == 3);
    if (kindName == QLatin1String("root_field"))
        return kind == ElValueButton && fieldDoing(element) == 6;
    if (kindName == QLatin1String("spelltext"))
        return (kind == ElText && valueType() == vtText) || kind == ElMultiLine || kind == ElRichText;
    if (kindName == QLatin1String("image"))
        return kind == ElImage || fieldDoing(element) == 7;
    if (kindName == QLatin1String("selctable_field"))
        return kind != ElLabel && kind != ElShape && kind != ElStaticImage;
    // This name has no code in fieldKinds, so it is reached only by passing the name with kindCode
    // -1.
    if (kindName == QLatin1String("combo"))
        return kind == ElCombo;
    return true;
}

// Only fields that hold a value are offered; the selectable kind offers buttons and action
// texts as well.
bool fieldOffered(const QString& kindName, const ElementDef& element)
{
    if (neElementHoldsData(element, false))
        return true;
    return kindName == QLatin1String("selctable_field")
        && (element.Kind == ElButton || element.Kind == ElActionText);
}

} // namespace

int32_t suPickField(int32_t formId, int32_t currentFieldId, const QString& title, const QString& label,
    const QString& kindName, int16_t kindCode)
{
    const int16_t formIndex = frFormIndex(formId);
    // Any code but -1 wins over the name, which is then ignored.
    const QString kind = kindCode == -1 ? kindName : kindNameOfCode(kindCode);
    // An unknown form has a negative index and counts as one without fields, so it ends in the
    // message below.
    const FormDef* form = formIndex >= 0 ? &formAt(formIndex) : nullptr;
    const int32_t count = form ? listedCount(form->ElementCount, form->Elements.size()) : 0;
    PickList list(count);
    for (int32_t i = 0; i < count; ++i) {
        const ElementDef& element = form->Elements[size_t(i)];
        // An empty kind skips the filter but not fieldOffered, so elements that hold no value stay
        // out of an unfiltered list.
        if ((kind.isEmpty() || fieldKindAdmits(kind, formIndex, element)) && fieldOffered(kind, element))
            list.add(QString::number(element.Id), element.Name);
    }
    if (list.count == 0) {
        // "2" sets an empty list apart from a cancel by the user, which is "1".
        gSelectFieldForm().CancelButt->setTag(QStringLiteral("2"));
        // Code 114, for example, becomes "mr" and picks text 1; kinds without a text of their own
        // get text 0.
        const int16_t message = kind == QLatin1String("mr") ? 1 : kind == QLatin1String("onlyrel") ? 2 : 0;
        suMsgBox(txGetText(508, message), MsgBoxOkOnly | MsgBoxExclamation);
        return currentFieldId;
    }
    return suKeyNumber(list.pick(pickKey(currentFieldId), title.isEmpty() ? txGetText(1090, 0) : title, label));
}

} // namespace korva
